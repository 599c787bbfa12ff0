#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

namespace Source::Ui::InFlight {

/// The cockpit's control that turns the screen between portrait and landscape; the aircraft swaps to the cockpit
/// of the new orientation on the event it publishes.
class OrientationHandler : public Aircrafts::Instruments::Instrument {
public:
    // Set by the cockpit's template in Content/Templates/Ui.
    Engine::Ref<Engine::Button> orientationButton;

    void BeginPlay() override;
    void OnPortraitModeButtonClick();
    void OnLandscapeModeButtonClick();

protected:
    void OnDestroyed() override;

private:
    std::uint64_t click = 0;
};

} // namespace Source::Ui::InFlight
