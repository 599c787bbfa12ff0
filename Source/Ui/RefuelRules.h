#pragma once

#include "Engine/Core/Color.h"

#include <cmath>
#include <cstdint>

// The one rule of refuelling, shared by the airport screen's panel and the main menu's modal: a full tank for a
// fixed price, offered only below 99 %, the level shown as a whole percentage.

namespace Source::Ui::RefuelRules {

/// Cash, whatever the tank lacks.
inline constexpr std::int32_t CashPrice = 70;
/// The share of the maximum from which a tank counts as full.
inline constexpr float FullThreshold = 0.99f;
/// The cash button's label while the price is not affordable.
inline constexpr Engine::Color UnaffordableColor{1, 0, 0, 1};

/// In single precision, as the panels compute it. A tank of no capacity is full: there is nothing to sell.
inline bool IsTankFull(float current, float maximum) {
    return !(maximum > 0) || current / maximum >= FullThreshold;
}

/// The level in whole percent, rounded half to even (12.5 % shows 12, 13.5 % shows 14); 0 without capacity.
inline std::int32_t FuelPercent(float current, float maximum) {
    if (!(maximum > 0)) {
        return 0;
    }
    const float percent = current / maximum * 100.0f;
    return static_cast<std::int32_t>(std::nearbyint(percent));
}

} // namespace Source::Ui::RefuelRules
