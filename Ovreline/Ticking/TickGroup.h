#pragma once

#include <cstdint>

namespace Ovreline::Ticking {

/// The lists a tick function joins; combinable. An entry in several groups runs once per group.
enum class TickGroup : std::uint8_t {
    None = 0,     ///< never runs; joins no list
    Tick = 1,     ///< once per frame, in the frame callback
    LateTick = 2, ///< once per frame, in the late-frame callback
    Physics = 4,  ///< once per fixed physics step
};

constexpr TickGroup operator|(TickGroup a, TickGroup b) {
    return static_cast<TickGroup>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr TickGroup operator&(TickGroup a, TickGroup b) {
    return static_cast<TickGroup>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
/// Whether the two share at least one group.
constexpr bool Overlaps(TickGroup a, TickGroup b) {
    return (a & b) != TickGroup::None;
}

} // namespace Ovreline::Ticking
