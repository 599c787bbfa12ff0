/*
 * Gives each fact about a flight its own bit, so that one value holds them all and a mask can test
 * several at once.
 */
#pragma once

#include <cstdint>

namespace Source::Aircrafts::Tracking {

/// What has happened in the current flight, as flags.
enum class FlightStatus : std::uint32_t {
    None = 0,
    TookOff = 1,
    LeftDepartureAirport = 2,
    ReachedDestinationAirport = 4,
    TouchedDown = 8,
    Crashed = 16,
    WaterLanded = 32,
    IsAboveWater = 64,
    TerrainImminent = 128,
    Airborne = 256,
    HasStopped = 512,
    IsOutOfBounds = 1024,
    WasOutOfBounds = 2048,
    HasFlipped = 4096,
    InCloud = 8192,
    PastHalfWay = 16384,
    IsInAirportAirspace = 32768,
    // Bit 16, which no longer fits a 16-bit type.
    UsedLap = 65536,
};

// A scoped enum has no bitwise operators of its own, so these go through the underlying integer.
constexpr FlightStatus operator|(FlightStatus a, FlightStatus b) {
    return static_cast<FlightStatus>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr FlightStatus operator&(FlightStatus a, FlightStatus b) {
    return static_cast<FlightStatus>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
// Used with & to clear a flag: 257 & ~Airborne leaves 1, TookOff.
constexpr FlightStatus operator~(FlightStatus a) {
    return static_cast<FlightStatus>(~static_cast<std::uint32_t>(a));
}

} // namespace Source::Aircrafts::Tracking
