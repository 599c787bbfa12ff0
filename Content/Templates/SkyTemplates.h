#pragma once

#include <array>

namespace Content::Templates {

/// The skies the weather profiles name, one template each, drawn by the sprite of the same name.
inline constexpr std::array<const char*, 10> SkyTemplates{
    "SkyClearDay", "SkyClearNight", "SkyCloudyDay", "SkyCloudyNight", "SkyFogDay",
    "SkyFogNight", "SkySnowDay",    "SkySnowNight", "SkyStormDay",    "SkyStormNight"};

/// Registers the sky templates with the template library.
void RegisterSkyTemplates();

} // namespace Content::Templates
