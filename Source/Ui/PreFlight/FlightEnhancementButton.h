#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Aircrafts/FlightEnhancements.h"

#include <cstdint>

namespace Source::System {
class FlightGameModeBase;
}

namespace Source::Ui::PreFlight {

/// A button of the cockpit upgrades that buys one flight aid for this flight and sells it back at the same price.
class FlightEnhancementButton : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the screen's template in Content/Templates/Ui.
    Aircrafts::FlightEnhancements::Enhancement enhancement = Aircrafts::FlightEnhancements::Enhancement::None;
    std::int32_t price = 0;
    Engine::Ref<Engine::SceneObject> selectedMarker;
    Engine::Ref<Engine::SceneObject> priceTag;

    void BeginPlay() override;
    /// What a click does: without the aid and without the cash, nothing.
    void OnClick();

private:
    Engine::Ref<System::FlightGameModeBase> flightMode;
};

} // namespace Source::Ui::PreFlight
