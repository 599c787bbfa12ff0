#pragma once

#include <cstdint>

namespace Source::Tools {

/// Fixed factors from the simulation's metric units to the units the cockpit and menus show.
class UnitConversions {
public:
    UnitConversions() = delete;

    static constexpr float ToKnots(float metresPerSecond) { return metresPerSecond * 1.944f; }
    static constexpr float ToGallons(float litres) { return litres / 3.785f; }
    static constexpr float ToFoot(float metres) { return metres * 3.281f; }
    /// Tenths of feet: the altimeter's digits.
    static constexpr float ToDeciFoot(float metres) { return metres * 10.0f * 3.281f; }
    static constexpr float ToFeetPerMinute(float metresPerSecond) { return metresPerSecond * 196.9f; }
    /// Statute miles: 1 mi = 1.609344 km.
    static constexpr float ToMiles(float kilometres) { return static_cast<float>(kilometres / 1.609344); }
    /// The game's displayed miles for a distance flown in metres (route lengths, miles travelled).
    static constexpr float ScaleDistanceToPseudoMiles(float metres) {
        return metres * 35.0f / 1000.0f * 1.609f / 10.0f;
    }
    /// Decimal megabytes.
    static constexpr double BytesToMegaBytes(std::int64_t bytes) { return static_cast<double>(bytes) / 1'000'000.0; }
};

} // namespace Source::Tools
