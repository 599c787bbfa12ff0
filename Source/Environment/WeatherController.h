#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Environment/Sky/Skybox.h"
#include "Source/Environment/WeatherInfo.h"

namespace Source::Environment {

class CloudMaker;
class PrecipitationScroller;
class WindScroller;

/// Turns the flight's weather into its world: switches rain or snow on, has the clouds made unless the sky is
/// clear, and places the day or night sky of the weather under itself.
class WeatherController : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the "TerrainMaker" template in Content/Templates/FlightModeTemplates.cpp.
    Engine::Ref<PrecipitationScroller> rain;
    Engine::Ref<PrecipitationScroller> snow;
    Engine::Ref<WindScroller> windStreaks;

    /// Called once by the flight game mode when it builds the world, with its cloud maker (none: no clouds). Rain
    /// turns rain on and snow off, snow the reverse; without precipitation both stay as the scene has them.
    void SetupWeather(const WeatherInfo& weather, Engine::Ref<CloudMaker> clouds);
    /// The layer ticks and shows, or neither.
    void SetRainEnabled(bool enabled);
    void SetSnowEnabled(bool enabled);

    const Engine::Ref<Sky::Skybox>& SpawnedSky() const { return sky; }

private:
    /// The sky and the layers are made in world metres; the strip they hang under is scaled.
    void CompensateScale(Engine::SceneObject& object) const;

    Engine::Ref<CloudMaker> cloudMaker;
    Engine::Ref<Sky::Skybox> sky;
};

} // namespace Source::Environment
