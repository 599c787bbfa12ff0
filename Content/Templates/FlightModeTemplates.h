#pragma once

#include "Source/System/LandingChallengeQuality.h"
#include "Source/System/TransportQuality.h"

namespace Content::Templates {

/// The route flight's score values: a clean flight with a soft landing scores 100 (quality points per physics step,
/// or once for a flip; the hard-landing factor of the current score).
Source::System::TransportScoreValues TransportScoreData();

/// The landing challenge's score values (its mode's template).
Source::System::LandingChallengeScoreValues LandingChallengeScoreData();

/// The templates of the flight modes, which the game configuration gives their scenes: "TransporterGameMode" runs
/// the route flight, "FreeFlightMode" the free flight, "TestTicketFlight" the test flight, "Tutorial" the tutorial
/// "LandingChallenge" the landing challenge and "ShooterGameMode" the shooter flight.
inline constexpr const char* TransporterGameModeTemplate = "TransporterGameMode";
inline constexpr const char* FreeFlightGameModeTemplate = "FreeFlightGameMode";
inline constexpr const char* TestFlightGameModeTemplate = "TestFlightGameMode";
inline constexpr const char* TutorialGameModeTemplate = "TutorialGameMode";
inline constexpr const char* LandingChallengeGameModeTemplate = "LandingChallengeGameMode";
inline constexpr const char* ShooterGameModeTemplate = "ShooterGameMode";

/// The map the test flight and the tutorial fly: each starts at its starting city.
inline constexpr const char* FixedFlightMap = "Maps/MapGreece";

/// Registers the flight modes' templates and the parts they spawn (after the flight screens' templates).
void RegisterFlightModeTemplates();

} // namespace Content::Templates
