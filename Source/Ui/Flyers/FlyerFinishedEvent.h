#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Tools/Events/Event.h"

namespace Source::Ui::Flyers {

class Flyer;

/// A flyer ended its flight (or was cut short); its object goes at the end of the frame.
class FlyerFinishedEvent : public Ovreline::Tools::Events::Event<FlyerFinishedEvent> {
public:
    explicit FlyerFinishedEvent(Engine::Ref<Flyer> finished) : flyer(std::move(finished)) {}
    const Engine::Ref<Flyers::Flyer>& FinishedFlyer() const { return flyer; }

private:
    Engine::Ref<Flyers::Flyer> flyer;
};

} // namespace Source::Ui::Flyers
