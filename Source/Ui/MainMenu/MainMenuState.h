#pragma once

#include "Engine/Core/EnumNames.h"

#include <array>

namespace Source::Ui::MainMenu {

/// The screens of the main menu. None is the root's own "no screen" id; the zero value is PrivacyPolicy, so a
/// root that never switched reads PrivacyPolicy.
enum class MainMenuState {
    None = -1,
    PrivacyPolicy = 0,
    AssignAirlineName = 1,
    TutorialSuggestion = 2,
    FlightSelection = 3,
    AircraftSelection = 4,
    Shop = 5,
    Options = 6,
    SeasonPass = 7,
};

constexpr auto EnumNamesOf(MainMenuState) {
    using S = MainMenuState;
    return std::to_array<Engine::EnumName<S>>({{S::None, "None"},
                                               {S::PrivacyPolicy, "PrivacyPolicy"},
                                               {S::AssignAirlineName, "AssignAirlineName"},
                                               {S::TutorialSuggestion, "TutorialSuggestion"},
                                               {S::FlightSelection, "FlightSelection"},
                                               {S::AircraftSelection, "AircraftSelection"},
                                               {S::Shop, "Shop"},
                                               {S::Options, "Options"},
                                               {S::SeasonPass, "SeasonPass"}});
}

} // namespace Source::Ui::MainMenu
