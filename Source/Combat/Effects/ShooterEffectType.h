#pragma once

#include <cstdint>

namespace Source::Combat::Effects {

/// Which pooled effect an effect event asks for.
enum class ShooterEffectType : std::int32_t { None = 0, Explosion = 1, BalloonPop = 2, HoopPop = 3, BasicHit = 4 };

} // namespace Source::Combat::Effects
