#pragma once

#include "Engine/Render/VectorSpriteRegistry.h"

namespace Content::Sprites {

/// The drawings the interface's data names: the currency icons ("IconCash", "IconTokens", "IconSeasonal",
/// "IconCollectionPower") and the airline icons ("AirlineIconWing" ...), white glyphs for the airline's colour.
/// Each about 100 units wide around its centre, like the interface's own icons.
void AddUiSprites(Engine::VectorSpriteRegistry& registry);

} // namespace Content::Sprites
