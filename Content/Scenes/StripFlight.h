#pragma once

#include "Content/Scenes/TestStrip.h"
#include "Engine/Core/Ref.h"
#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Environment/WeatherInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Content::Scenes {

/// A world on the test strip with one aircraft at the origin, ready to fly: the strip built into the active scene,
/// the strip's flight mode booted, the aircraft spawned with a full tank. Needs RegisterContent and a running engine.
struct StripFlight {
    std::shared_ptr<Ovreline::Core::World> world;
    Engine::Ref<StripFlightMode> mode;
    TestStrip strip;
    Engine::Ref<Source::Aircrafts::VehicleController> aircraft;

    static constexpr std::uint32_t RandomSeed = 20261227;

    /// Seeds the shared random values with RandomSeed. Throws std::runtime_error for an id the aircraft library does
    /// not have.
    static StripFlight SetUp(std::int32_t aircraftId, const Source::Environment::WeatherInfo& weather = {});
};

/// What a pilot at the keys asks for: the yoke at −1, 0 or +1, the throttle in tenths, a flap stage, the brakes.
struct PilotInput {
    int yoke = 0;
    int throttleTenths = 0;
    int flapStage = 0;
    bool brakes = false;
    bool engineOn = false;
    bool gearDown = true; ///< a fixed gear ignores it
    bool operator==(const PilotInput&) const = default;
};

/// The scripted pilot of the strip flight: engine on and full throttle, rotation, a climb to 150 m (a retractable
/// gear raised once climbing), a cruise until the glide path (over a minute for the slower aircraft), a flapped
/// approach to the arrival runway (the gear lowered below 70 m), a flare, the brakes to a stop. It decides at most
/// every 0.1 s, and the controls act every frame as held keys would. Played back, the same inputs fly the same flight.
class ScriptedPilot {
public:
    static constexpr float CruiseAltitude = 150;
    static constexpr int DecisionFrames = 6;
    /// Metres past the arrival threshold the glide path meets the runway; the flare floats on from there.
    static constexpr float TouchDownAim = 10;
    static constexpr float GearUpAltitude = 15;
    static constexpr float GearDownAltitude = 70;
    /// Of the top speed; above it the climb and the cruise take the throttle back.
    static constexpr float OverSpeedShare = 0.95f;

    enum class Phase { Roll, Climb, Cruise, Approach, Flare, Rollout, Stopped };

    /// When set, the cruise goes on until this x, wherever the glide path starts.
    std::optional<float> cruiseUntilX;

    /// Flies `aircraft`; with `recorded` inputs it plays those back instead of deciding.
    explicit ScriptedPilot(Engine::Ref<Source::Aircrafts::VehicleController> aircraft,
                           std::vector<PilotInput> recorded = {});

    /// Before each frame.
    void Update();
    Phase CurrentPhase() const { return phase; }
    /// One decision per 0.1 s, in order.
    const std::vector<PilotInput>& Inputs() const { return inputs; }
    /// Stopped on the ground after the landing (or, played back, out of inputs).
    bool Done() const { return phase == Phase::Stopped; }
    /// A forgetful pilot: the gear stays down the whole flight.
    void KeepGearDown() { keepGearDown = true; }

private:
    PilotInput Decide();
    void Apply(const PilotInput& input);
    int HoldPitch(float targetSine) const;
    /// Metres from the wheels' bottom up to the belly while the gear is up, else 0.
    float BellyHeight() const;
    float SpeedForLift(float share, float flapAlpha) const;
    float FlappedStallSpeed() const;
    float RotationSpeed() const;
    int TakeOffFlapStage() const;
    float GlidePathStart(float altitude) const;
    float ApproachSpeed() const;
    float GlideSlope() const;
    float GlidePathAltitude(float x) const;

    Engine::Ref<Source::Aircrafts::VehicleController> aircraft;
    std::vector<PilotInput> inputs;
    bool replay = false;
    std::size_t nextReplay = 0;
    std::uint64_t frame = 0;
    Phase phase = Phase::Roll;
    double seconds = 0;
    PilotInput held;
    bool keepGearDown = false;
    bool gearCommandedDown = true;
};

/// The figures of one strip flight, as the tests and the benchmark read them.
struct FlightLog {
    float liftOffDistance = -1; ///< metres of runway rolled before the wheels left it
    double liftOffSeconds = -1;
    double takeOffEventSeconds = -1;
    float maxClimbRate = 0; ///< m/s, after lift-off until cruise
    float cruiseMin = 0, cruiseMax = 0;
    float cruiseSpeed = 0; ///< m/s, mean over the cruise
    double cruiseSeconds = 0;
    float maxAltitude = 0;
    float touchDownVerticalSpeed = 0;
    float touchDownX = 0;
    bool touchDownAtArrival = false;
    bool touchDownEvent = false;
    bool crashed = false;
    bool stalled = false;
    float stopX = 0;
    bool stoppedOnRunway = false;
    float cruiseGearMax = 0; ///< the highest gear progress over the cruise (0 up, 1 down; fixed gear 1)
    float touchDownGear = 0; ///< the gear progress at touch-down
    float fuelUsed = 0;
    double seconds = 0;
    std::string csv; ///< a row every 0.1 s; `gear` is the gear's progress
};

/// Flies the strip flight of `flight` with `pilot` until it stops, crashes or `maxSeconds` pass, frame by frame
/// through `stepFrame` (which advances the engine by one frame). Random failures are off; forced ones still act.
FlightLog FlyStrip(StripFlight& flight, ScriptedPilot& pilot, const std::function<void()>& stepFrame,
                   double maxSeconds = 400);

} // namespace Content::Scenes
