#pragma once

namespace Source::System {

/// The main menu's screens as the main menu's mode opens the first one: the menu spawned from the mode's template
/// answers.
class IMainMenuScreens {
public:
    virtual ~IMainMenuScreens() = default;
    virtual void PrivacyPolicy() = 0;
    virtual void AirlineName() = 0;
    virtual void FlightSelection() = 0;
};

} // namespace Source::System
