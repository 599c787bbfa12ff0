#pragma once

#include "Engine/Render/VectorSprite.h"

#include <memory>

namespace Engine {

/// The interface's icons, drawn by us in the look's colours, each about 100 units wide around its centre
/// (show them with preserved aspect). The glyphs Plane, Gear, Tick, Close and Back are white, to be tinted by
/// the image's colour; the others carry their own colours.
enum class UiIcon { Coin, Token, Crate, Star, StarEmpty, Plane, Gear, MapPin, Tick, Close, Back };

class UiIcons {
public:
    /// The same sprite every call for the run.
    static std::shared_ptr<const VectorSprite> Get(UiIcon icon);
};

} // namespace Engine
