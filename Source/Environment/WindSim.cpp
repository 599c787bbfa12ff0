/*
 * Computes the flight's signed wind afresh each tick from the weather's strength, a gust fading
 * between two random speeds, and the aircraft's altitude. `FollowFlight` supplies the aircraft and
 * the weather, and begin-play starts the first gust.
 */
#include "Source/Environment/WindSim.h"

#include "Engine/Core/Random.h"
#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Tools/WeatherTools.h"

#include <algorithm>

namespace Source::Environment {

WindSim::WindSim() {
    ActorTick().SetStartWithTickEnabled(true);
}

float WindSim::RandomGust() {
    return ::Engine::Random::Range(0.0f, 5.0f);
}

void WindSim::FollowFlight(::Engine::Ref<Aircrafts::VehicleController> aircraft, const WeatherInfo& weather) {
    controller = std::move(aircraft);
    weatherInfo = weather;
}

void WindSim::BeginPlay() {
    Actor::BeginPlay();
    // Rebuilt here so that a `windFluctuation` set after construction takes effect.
    interpolator = Ovreline::Tools::Interpolator(windFluctuation);
    StartGustChange();
}

void WindSim::StartGustChange() {
    // Starting from the previous target keeps the wind from jumping; the first gust rises from 0.
    gustStartSpeed = gustTargetSpeed;
    gustTargetSpeed = RandomGust();
    interpolator.StartFade01(true);
}

void WindSim::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    Actor::ProcessTick(deltaTime, tickGroup);
    UpdateWind();
}

void WindSim::UpdateWind() {
    if (interpolator.IsDone()) {
        StartGustChange();
    }
    gustCurrentSpeed =
        gustStartSpeed + (gustTargetSpeed - gustStartSpeed) * std::clamp(interpolator.SampleEaseIn(), 0.0f, 1.0f);
    float altitudeFactor = 0;
    if (controller) {
        const auto& bcm = controller->Bcm();
        altitudeFactor = bcm->MaxAltitude() == 0 ? 0.0f : std::clamp(bcm->Altitude() / bcm->MaxAltitude(), 0.0f, 2.0f);
    }
    const Data::WindStrength strength =
        weatherInfo.profile ? weatherInfo.profile->WindStrength() : Data::WindStrength::NoWind;
    // At half the maximum altitude, a weather speed of 4 and a gust of 3 give (8 + 3) × 0.5 = 5.5.
    // Gusts still count without a weather profile.
    currentWindStrength = (2 * Tools::WeatherTools::GetWindSpeed(strength) + gustCurrentSpeed) * altitudeFactor;
    currentWind = Tools::WeatherTools::AdjustWindDirection(weatherInfo.windDirection, currentWindStrength);
}

} // namespace Source::Environment
