#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Actor.h"
#include "Ovreline/Tools/Interpolator.h"
#include "Source/Environment/WeatherInfo.h"

namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Environment {

/// The flight's horizontal wind: the weather's strength doubled plus random gusts (0..5, each change eased in over
/// `windFluctuation` seconds), growing with the aircraft's altitude up to twice its maximum altitude. Positive
/// blows to the right. Without an aircraft (a simulator its flight bound before the aircraft was spawned) there is no
/// wind.
class WindSim : public Ovreline::Core::Actor {
public:
    /// Ticks from the start, every frame.
    WindSim();

    float windFluctuation = 3;

    /// Signed, ready to multiply by the aircraft's wind effector.
    float CurrentWind() const { return currentWind; }
    Data::WindDirection WindDirection() const { return weatherInfo.windDirection; }
    float CurrentWindStrength() const { return currentWindStrength; }
    /// A random gust speed in 0..5.
    static float RandomGust();

    /// The aircraft and the weather of the flight the wind blows in, as its owner knows them now.
    void FollowFlight(::Engine::Ref<Aircrafts::VehicleController> aircraft, const WeatherInfo& weather);

    void BeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    /// The wind of one tick: exposed so the strength can be checked at any altitude.
    void UpdateWind();

private:
    void StartGustChange();

    float gustStartSpeed = 0;
    float gustTargetSpeed = 0;
    float gustCurrentSpeed = 0;
    Ovreline::Tools::Interpolator interpolator{3};
    ::Engine::Ref<Aircrafts::VehicleController> controller;
    WeatherInfo weatherInfo;
    float currentWindStrength = 0;
    float currentWind = 0;
};

} // namespace Source::Environment
