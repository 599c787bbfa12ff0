#pragma once

#include <array>
#include <cstdint>

namespace Source::Bus {

/// The lines of the data bus; each has its own queue and its own devices.
enum class Channel : std::uint8_t { Engine = 0, FuelSystem = 1, Mechanical = 2, Error = 3 };

inline constexpr std::array<Channel, 4> AllChannels{Channel::Engine, Channel::FuelSystem, Channel::Mechanical,
                                                    Channel::Error};

} // namespace Source::Bus
