/*
 * Scores flights and compares the result with worked-out figures: the route flight's quality, the
 * landing challenge's and the free flight's. A starter aircraft is put into the air at a chosen
 * velocity, events such as a touch-down or crash are raised on its tracker, and the quality object
 * is then evaluated by hand, step by step. In the route flight, stalls, speeds, clouds,
 * touch-downs and flips are charged at the evaluation, so velocity and flags must be set before
 * Evaluate is called; a crash or water landing zeroes the score at once.
 */
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/System/FreeFlightFuelConsumption.h"
#include "Source/System/LandingChallengeQuality.h"
#include "Source/System/TransportQuality.h"
#include "tests/Game/StarterOnTheStrip.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace Content::Scenes;
using Engine::Vec2;
using Source::Aircrafts::FlightEnhancements;
using Source::Aircrafts::Tracking::ContactInfo;
using Source::Aircrafts::Tracking::FlightStatus;
using Source::System::LandingChallengeQuality;
using Source::System::TransportQuality;
namespace Events = Source::Aircrafts::Tracking::Events;

namespace {

constexpr float Step = 1.0f / 60.0f;

// The starter held in the air, scored by a score of its own reset with the strip's mode, which carries the route
// flight's score values.
struct ScoredFlight : Tests::StarterOnTheStrip {
    ScoredFlight() {
        // Fast enough not to stall and below the top speed, so holding it level costs nothing and
        // a case sees just its own penalty. The aircraft is in the air before the score is reset.
        cruise = 0.8f * bcm->MaximumAirSpeed();
        HoldInTheAir({cruise, 0});
        score.Reset(flight.mode->Flight());
    }
    ~ScoredFlight() {
        // Puts the aircraft data back if a case changed it, as that data belongs to the game mode
        // and not to this struct.
        if (savedProgression) {
            flight.mode->ActiveAircraftData()->progression = *savedProgression;
        }
    }

    /// Every level of the aircraft lessens its penalties by `malus` percent, until the flight ends.
    void SetPenaltyMalus(float malus) {
        auto& progression = flight.mode->ActiveAircraftData()->progression;
        // Copied before the loop changes the levels. A second call in one flight would save the
        // changed levels as the originals, so call it once.
        savedProgression = progression;
        for (auto& level : progression) {
            level.transportQualityPenaltyMalus = malus;
        }
    }

    /// The first touch-down after a confirmed take-off, at `verticalSpeed` downwards; then level again.
    void TouchDownAt(float verticalSpeed) {
        tracker->SetFlag(FlightStatus::TookOff);
        // The descent has to be in place at contact, since its speed sets the charge; flying level
        // again afterwards keeps the next evaluation from seeing a dive as well.
        HoldInTheAir({cruise, -verticalSpeed});
        tracker->TouchDown(ContactInfo{}, false);
        HoldInTheAir({cruise, 0});
    }

    /// Stalling (the wings carry under 60 % at 3 m/s) and, with `overSpeed`, above a top speed lowered below that.
    void Stall(bool overSpeed) {
        if (overSpeed) {
            // 2 m/s is under the 3 m/s flown, so stall and over-speed hold at the same velocity.
            bcm->limits.maximumAirSpeed = 2;
        }
        HoldInTheAir({3, 0});
    }

    float cruise = 0;
    TransportQuality score{flight.mode->score};
    std::optional<std::vector<Source::Data::LevellingProgression>> savedProgression;
};

struct ScoreCase {
    const char* name;
    std::function<void(ScoredFlight&)> fly; ///< what happens before the evaluations
    int evaluations;
    float elapsed; ///< seconds per evaluation
    float before;  ///< the score after `fly`, before any evaluation
    float after;
    bool declining; ///< after the last evaluation
};

} // namespace

TEST(FlightQuality, QualityIntRoundsHalvesToTheEvenInteger) {
    Source::System::FreeFlightFuelConsumption quality;
    // 72.5 goes down and 73.5 goes up; plain half-up rounding would turn the first into 73.
    const std::pair<float, int> cases[] = {{72.5f, 72}, {73.5f, 74}, {72.4f, 72}, {99.6f, 100}, {0, 0}};
    for (const auto& [value, rounded] : cases) {
        quality.SetQuality(value);
        EXPECT_EQ(quality.QualityInt(), rounded) << value;
    }
}

TEST(FlightQuality, ScoresOfTheRouteFlight) {
    const float both = 0.08f + 0.05f;
    // Rates are per 1/60 s and scale with the elapsed time: one evaluation of two steps costs
    // 0.26. 300 steps of stalling cost 24 and leave 76; a malus of 50 halves 0.08 to 0.04. A
    // touch-down at half the critical velocity costs 0.5 * 100 * 0.25 = 12.5. A flip costs 5 once,
    // so by its third evaluation the score no longer declines.
    const ScoreCase cases[] = {
        {"a clean flight", [](ScoredFlight&) {}, 600, Step, 100, 100, false},
        {"stall and over-speed in one step", [](ScoredFlight& s) { s.Stall(true); }, 1, Step, 100, 100 - both, true},
        {"the same at 30 frames a second", [](ScoredFlight& s) { s.Stall(true); }, 1, 2 * Step, 100, 100 - 2 * both,
         true},
        {"5 s of stalling", [](ScoredFlight& s) { s.Stall(false); }, 300, Step, 100, 100 - 300 * 0.08f, true},
        {"a penalty malus of 100",
         [](ScoredFlight& s) {
             s.SetPenaltyMalus(100);
             s.Stall(true);
         },
         10, Step, 100, 100, false},
        {"a penalty malus of 50",
         [](ScoredFlight& s) {
             s.SetPenaltyMalus(50);
             s.Stall(false);
         },
         10, Step, 100, 100 - 10 * 0.04f, true},
        {"in a cloud", [](ScoredFlight& s) { s.tracker->SetInCloud(true); }, 100, Step, 100, 100 - 100 * 0.01f, true},
        {"in a cloud, turbulence-free",
         [](ScoredFlight& s) {
             s.tracker->SetInCloud(true);
             s.flight.mode->FlightEnhancements().Toggle(FlightEnhancements::Enhancement::WithoutTurbulenceEffect);
         },
         100, Step, 100, 100, false},
        {"climbing too steeply",
         [](ScoredFlight& s) {
             s.HoldInTheAir({s.cruise, s.bcm->MaxVerticalSpeed() + 1});
         },
         1, Step, 100, 100 - 0.05f, true},
        {"a hard first touch-down at half the critical velocity",
         [](ScoredFlight& s) { s.TouchDownAt(0.5f * s.bcm->CriticalLandingVelocity()); }, 1, Step, 100,
         100 - 0.5f * 100 * 0.25f, true},
        {"a soft first touch-down", [](ScoredFlight& s) { s.TouchDownAt(0.5f * s.bcm->OptimalLandingVelocity()); }, 1,
         Step, 100, 100, false},
        {"a flip", [](ScoredFlight& s) { s.tracker->OnVehicleFlipped(true); }, 3, Step, 100, 95, false},
        {"a crash", [](ScoredFlight& s) { s.tracker->Crashed(false); }, 10, Step, 0, 0, false},
        {"a water landing", [](ScoredFlight&) { Events::WaterLandEvent(true).Call(); }, 10, Step, 0, 0, false},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScoredFlight s;
        c.fly(s);
        EXPECT_NEAR(s.score.Quality(), c.before, 1e-3f) << "charged at the next evaluation";
        for (int i = 0; i < c.evaluations; ++i) {
            s.score.Evaluate(c.elapsed);
        }
        // The tolerance is wider than above, since hundreds of float steps add up their rounding.
        EXPECT_NEAR(s.score.Quality(), c.after, 2e-3f);
        EXPECT_EQ(s.score.QualityIsDeclining(), c.declining);
    }
}

TEST(FlightQuality, OnlyTheFirstTouchDownIsCharged) {
    ScoredFlight s;
    s.TouchDownAt(0.5f * s.bcm->CriticalLandingVelocity());
    s.score.Evaluate(Step);
    const float afterFirst = s.score.Quality();
    // Harder than the first one, so a second charge would show clearly.
    s.HoldInTheAir({s.cruise, -0.9f * s.bcm->CriticalLandingVelocity()});
    s.tracker->TouchDown(ContactInfo{}, false);
    s.HoldInTheAir({s.cruise, 0});
    s.score.Evaluate(Step);
    EXPECT_FLOAT_EQ(s.score.Quality(), afterFirst);
}

TEST(FlightQuality, TheLandingChallengeScoresTheFirstTouchDownOnce) {
    struct Case {
        const char* name;
        float arrivalSpeed;       ///< m/s
        float verticalSpeedShare; ///< of the critical landing velocity
        bool crash;
        // Below zero means that the loop works the value out, as it depends on the aircraft's top
        // speed.
        float quality;
    };
    // Recommended 20 m/s over the runway and 1 m/s down; the arrival speed's penalty is taken less 10 m/s.
    const Source::System::LandingChallengeScoreValues values{.runwayBouncesPenaltyMultiplier = 7,
                                                             .aircraftArrivalSpeedAdjustmentSubtract = 10,
                                                             .recommendedAircraftArrivalSpeed = 20,
                                                             .recommendedLandingVerticalSpeed = 1,
                                                             .landingVerticalSpeedPenaltyMultiplier = 40,
                                                             .airportArrivalSpeedPenaltyMultiplier = 50,
                                                             .maximumQualityValue = 100};
    for (const Case& c : {Case{"within the recommendations", 15, 0.1f, false, 100},
                          Case{"fast and hard, beyond the critical velocity", 30, 1.5f, false, -1},
                          Case{"a crash", 15, 0.1f, true, 0}}) {
        SCOPED_TRACE(c.name);
        ScoredFlight s;
        LandingChallengeQuality challenge(values);
        challenge.Reset(s.flight.mode->Flight());
        EXPECT_FLOAT_EQ(challenge.Quality(), 100);
        const float critical = s.bcm->CriticalLandingVelocity();
        s.tracker->SetFlag(FlightStatus::TookOff);
        s.HoldInTheAir({c.arrivalSpeed, -c.verticalSpeedShare * critical});
        s.HoldInTheAir({c.arrivalSpeed, -c.verticalSpeedShare * critical});
        s.tracker->TouchDown(ContactInfo{}, false);
        s.tracker->TouchDown(ContactInfo{}, false); // a bounce: no second event
        if (c.crash) {
            s.tracker->Crashed(false);
        }
        // No time needs to pass: the landing's charges do not depend on the elapsed seconds.
        challenge.Evaluate(0);
        // Two contacts make one bounce. It is counted and costs nothing here, as the first case
        // keeps its 100.
        EXPECT_EQ(challenge.RunwayBounces(), 1);
        const float top = s.bcm->MaximumAirSpeed();
        // The fast case: 30 m/s less the adjustment of 10 gives 20, taken as a share of the top
        // speed times 50. The descent of 1.5 times the critical velocity is capped at it, so its
        // share is 1.0 and costs the full 40.
        const float expected = c.quality >= 0 ? c.quality : 100 - (30 - 10) / top * 50 - 1.0f * 40;
        EXPECT_NEAR(challenge.Quality(), expected, 1e-3f);
        if (c.verticalSpeedShare > 1) {
            EXPECT_FLOAT_EQ(challenge.LandingVerticalSpeed(), critical) << "lowered to the critical velocity";
        }
    }
}

TEST(FlightQuality, FreeFlightsKeepZero) {
    ScoredFlight s;
    Source::System::FreeFlightFuelConsumption free;
    free.Reset(s.flight.mode->Flight());
    // A flip takes 5 points from a route flight's score, yet a free flight's stays at zero.
    s.tracker->OnVehicleFlipped(false);
    free.Evaluate(Step);
    EXPECT_EQ(free.Quality(), 0);
    EXPECT_EQ(free.QualityInt(), 0);
}
