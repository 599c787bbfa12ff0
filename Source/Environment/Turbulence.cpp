/*
 * Shapes the push with two interpolators, one for entering a cloud and one for leaving it;
 * leavingCloud picks the one that is sampled.
 */
#include "Source/Environment/Turbulence.h"

namespace Source::Environment {

void Turbulence::Prepare(const WeatherInfo& weatherInfo) {
    pickupInterpolator = Ovreline::Tools::Interpolator(windPickupTime);
    releaseInterpolator = Ovreline::Tools::Interpolator(windReleaseTime);
    weather = weatherInfo;
    leavingCloud = true;
    releaseInterpolator.Force1(); // finished: no push until the first cloud
}

bool Turbulence::IsDone() {
    return leavingCloud && releaseInterpolator.IsDone();
}

void Turbulence::OnEnterCloud() {
    // IsDone is asked before the flag drops, as it is false from then on.
    pickupInterpolator.StartFade01(IsDone());
    leavingCloud = false;
}

void Turbulence::OnExitCloud() {
    // Hands over the pickup's level, so a short cloud releases from there, not from full strength.
    releaseInterpolator.Force(pickupInterpolator.Sample());
    releaseInterpolator.StartFade10(false);
    leavingCloud = true;
}

float Turbulence::SamplePushForce() {
    const float strength = weather.profile ? weather.profile->TurbulenceStrength() : 0.0f;
    const float shape = leavingCloud ? releaseInterpolator.SampleEaseOut() : pickupInterpolator.SampleEaseIn();
    return shape * strength;
}

} // namespace Source::Environment
