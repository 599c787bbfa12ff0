#pragma once

#include "Ovreline/Tools/Interpolator.h"
#include "Source/Environment/WeatherInfo.h"

namespace Source::Environment {

/// The downward push inside clouds: it picks up over `windPickupTime` after entering one and dies out over
/// `windReleaseTime` after leaving it, scaled by the weather's turbulence strength. A plain object the aircraft
/// holds.
class Turbulence {
public:
    float windReleaseTime = 3;
    float windPickupTime = 1;

    void Prepare(const WeatherInfo& weatherInfo);
    /// True while leaving a cloud once the release has finished (so also before any cloud); never inside one.
    bool IsDone();
    void OnEnterCloud();
    void OnExitCloud();
    /// 0..turbulence strength.
    float SamplePushForce();

private:
    Ovreline::Tools::Interpolator pickupInterpolator{1};
    Ovreline::Tools::Interpolator releaseInterpolator{3};
    WeatherInfo weather;
    bool leavingCloud = true;
};

} // namespace Source::Environment
