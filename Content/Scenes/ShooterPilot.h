#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/VehicleController.h"

namespace Content::Scenes {

/// The scripted pilot of a shooter flight: the throttle is the mode's, so it only pitches, towards the height of the
/// nearest objective ahead (the start height once none is left), deciding every 0.1 s.
class ShooterPilot {
public:
    static constexpr int DecisionFrames = 6;
    static constexpr float CruiseHeight = 50;

    explicit ShooterPilot(Engine::Ref<Source::Aircrafts::VehicleController> flown) : aircraft(std::move(flown)) {}

    /// Before each frame.
    void Update();

private:
    Engine::Ref<Source::Aircrafts::VehicleController> aircraft;
    int frame = 0;
};

} // namespace Content::Scenes
