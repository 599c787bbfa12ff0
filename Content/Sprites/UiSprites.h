#pragma once

#include "Engine/Render/VectorSpriteRegistry.h"

namespace Content::Sprites {

/// The drawings the interface's data names: the currency icons ("IconCash", "IconTokens", "IconSeasonal",
/// "IconCollectionPower") and the airline icons ("AirlineIconWing" ...), white glyphs for the airline's colour.
/// Each about 100 units wide around its centre, like the interface's own icons.
void AddUiSprites(Engine::VectorSpriteRegistry& registry);

/// The pre-flight card's pictures: "UiSun", "UiMoon" and one icon per weather ("WeatherClear" ...), as the
/// weather profiles name them, in colour for a white panel; and "IconRotate", the white glyph of the cockpit's
/// orientation control. Each about 100 units wide around its centre.
void AddWeatherSprites(Engine::VectorSpriteRegistry& registry);

} // namespace Content::Sprites
