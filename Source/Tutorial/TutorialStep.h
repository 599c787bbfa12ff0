/*
 * Defines the steps of the in-flight tutorial and gives each a text name. TutorialRunner's state
 * machine is typed on the enum, and the table pairs every value with its own identifier. The two
 * lists are written by hand, so a new or renamed step has to be changed in both.
 */
#pragma once

#include "Engine/Core/EnumNames.h"

#include <array>

namespace Source::Tutorial {

/// The in-flight tutorial's steps in the order they are taught. FlapsToStage3, ReachLandingSpeedAndAltitude and
/// UseBrakesAndRemoveThrottle keep their numbers but are not taught: the landing autopilot does their work.
enum class TutorialStep {
    // Zero matters here: TutorialRunner::CurrentStep returns TutorialStep{} while no machine is
    // built, which reads as this step.
    StartEngine = 0,
    FlapsToStage1 = 1,
    FullThrottle = 2,
    StartedMoving = 3,
    TakeOff = 4,
    FlapsToStage0 = 5,
    ReachAltitude = 6,
    LevelAircraft = 7,
    TowardsTarget = 8,
    PrepareForLanding = 9,
    UseLandingAutoPilot = 10,
    FlapsToStage3 = 11,
    ReachLandingSpeedAndAltitude = 12,
    LandAtTargetAirport = 13,
    UseBrakesAndRemoveThrottle = 14,
    Congrats = 15,
    Repeat = 16,
};

// The parameter has no name because only its type counts, picking this overload for TutorialStep.
constexpr auto EnumNamesOf(TutorialStep) {
    using S = TutorialStep;
    // The array length is deduced from the rows, so adding one needs no count.
    return std::to_array<Engine::EnumName<S>>({
        {S::StartEngine, "StartEngine"},
        {S::FlapsToStage1, "FlapsToStage1"},
        {S::FullThrottle, "FullThrottle"},
        {S::StartedMoving, "StartedMoving"},
        {S::TakeOff, "TakeOff"},
        {S::FlapsToStage0, "FlapsToStage0"},
        {S::ReachAltitude, "ReachAltitude"},
        {S::LevelAircraft, "LevelAircraft"},
        {S::TowardsTarget, "TowardsTarget"},
        {S::PrepareForLanding, "PrepareForLanding"},
        {S::UseLandingAutoPilot, "UseLandingAutoPilot"},
        {S::FlapsToStage3, "FlapsToStage3"},
        {S::ReachLandingSpeedAndAltitude, "ReachLandingSpeedAndAltitude"},
        {S::LandAtTargetAirport, "LandAtTargetAirport"},
        {S::UseBrakesAndRemoveThrottle, "UseBrakesAndRemoveThrottle"},
        {S::Congrats, "Congrats"},
        {S::Repeat, "Repeat"},
    });
}

} // namespace Source::Tutorial
