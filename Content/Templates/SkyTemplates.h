#pragma once

#include <array>

namespace Engine {
class SceneObject;
}

namespace Content::Templates {

/// The skies the weather profiles name, one template each, drawn by the sprite of the same name.
inline constexpr std::array<const char*, 10> SkyTemplates{
    "SkyClearDay", "SkyClearNight", "SkyCloudyDay", "SkyCloudyNight", "SkyFogDay",
    "SkyFogNight", "SkySnowDay",    "SkySnowNight", "SkyStormDay",    "SkyStormNight"};

/// Registers the sky templates and their drawings with the template library.
void RegisterSkyTemplates();

/// The weather's screen layers under `controllerRoot`, the object with the weather controller: rain and snow
/// (both inactive until the weather turns one on) and the wind streaks, handed to the controller.
void AddWeatherLayers(Engine::SceneObject& controllerRoot);

} // namespace Content::Templates
