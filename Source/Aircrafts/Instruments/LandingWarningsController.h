#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"

#include <vector>

namespace Source::Aircrafts::Instruments {

class WarningControl;

/// Shows each landing warning exactly while its condition holds; hidden from late begin-play on.
class LandingWarningsController : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the cockpit template.
    std::vector<::Engine::Ref<WarningControl>> warnings;

    LandingWarningsController();

    void LateBeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
};

} // namespace Source::Aircrafts::Instruments
