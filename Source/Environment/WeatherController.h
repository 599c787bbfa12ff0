#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Environment/Sky/Skybox.h"
#include "Source/Environment/WeatherInfo.h"

namespace Source::Environment {

class CloudMaker;

/// Turns the flight's weather into its world: has the clouds made unless the sky is clear, and places the day or
/// night sky of the weather under itself. Rain and snow come with their layers.
class WeatherController : public Ovreline::Core::Components::ActorComponent {
public:
    /// Called once by the flight game mode when it builds the world, with its cloud maker (none: no clouds).
    void SetupWeather(const WeatherInfo& weather, Engine::Ref<CloudMaker> clouds);

    const Engine::Ref<Sky::Skybox>& SpawnedSky() const { return sky; }

private:
    Engine::Ref<CloudMaker> cloudMaker;
    Engine::Ref<Sky::Skybox> sky;
};

} // namespace Source::Environment
