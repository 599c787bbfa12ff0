#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Image.h"
#include "Source/Ui/MainMenu/AircraftButtonDefaultState.h"

namespace Source::Ui::MainMenu {

/// The faces of an aircraft not owned yet: a tap selects it and opens its locked detail; a mark shows while a test
/// flight can be had.
class LockedButtonState : public AircraftButtonDefaultState {
public:
    Engine::Ref<Engine::Image> testFlightNotification;

    void UpdateDisplay() override;
    void OnClick() override;
    /// The test-flight mark follows the ticket's wait every tick (while the face's tick is on).
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

private:
    void UpdateTestFlightNotification();
};

/// Short of parts.
class PartsLockedButtonState : public LockedButtonState {};
/// A season-pass aircraft while its season runs.
class SeasonPassAvailableButtonState : public LockedButtonState {};
/// Any other locked aircraft without a parts requirement, or a season aircraft out of season.
class SeasonPassUnavailableButtonState : public LockedButtonState {};

} // namespace Source::Ui::MainMenu
