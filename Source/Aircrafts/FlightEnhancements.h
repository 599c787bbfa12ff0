#pragma once

#include <cstdint>

namespace Source::Aircrafts {

/// The flight aids bought for one flight, owned by the flight game mode and never saved.
class FlightEnhancements {
public:
    /// A flag set: combine with |.
    enum class Enhancement : std::int32_t {
        None = 0,
        WithAutoPilot = 1,
        WithGroundView = 2,
        WithPreciseDistance = 4,
        WithBetterTerrainWarning = 8,
        WithoutRandomFailures = 16,
        WithoutTurbulenceEffect = 32,
    };

    Enhancement enhancements = Enhancement::None;

    bool WithAutoPilot() const { return HasEnhancement(Enhancement::WithAutoPilot); }
    bool WithGroundView() const { return HasEnhancement(Enhancement::WithGroundView); }
    bool WithPreciseDistance() const { return HasEnhancement(Enhancement::WithPreciseDistance); }
    bool WithBetterTerrainWarning() const { return HasEnhancement(Enhancement::WithBetterTerrainWarning); }
    bool WithoutRandomFailures() const { return HasEnhancement(Enhancement::WithoutRandomFailures); }
    bool WithoutTurbulenceEffect() const { return HasEnhancement(Enhancement::WithoutTurbulenceEffect); }

    /// Any flag of `e` is held (so never for None).
    bool HasEnhancement(Enhancement e) const { return (Bits(enhancements) & Bits(e)) != 0; }
    bool HasNoEnhancements() const { return enhancements == Enhancement::None; }
    /// Clears every flag of `e` when any of them is held (false), else sets them all (true).
    bool Toggle(Enhancement e) {
        if (HasEnhancement(e)) {
            enhancements = static_cast<Enhancement>(Bits(enhancements) & ~Bits(e));
            return false;
        }
        enhancements = static_cast<Enhancement>(Bits(enhancements) | Bits(e));
        return true;
    }

private:
    static constexpr std::int32_t Bits(Enhancement e) { return static_cast<std::int32_t>(e); }
};

constexpr FlightEnhancements::Enhancement operator|(FlightEnhancements::Enhancement a,
                                                    FlightEnhancements::Enhancement b) {
    return static_cast<FlightEnhancements::Enhancement>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

} // namespace Source::Aircrafts
