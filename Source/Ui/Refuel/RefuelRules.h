#pragma once

#include "Engine/Core/Color.h"

#include <cstdint>
#include <string>

namespace Source::Ui::Refuel {

/// The rules both refuel panels (airport and main menu) follow. Ratios are taken in single precision, as the
/// tank's litres are floats: 99 of 100 litres is exactly the full mark.
struct RefuelRules {
    /// The price of a full tank, whatever is missing.
    static constexpr std::int32_t CashPrice = 70;
    static constexpr float FullRatio = 0.99f;
    /// The label of a refuel the player cannot pay.
    static constexpr Engine::Color UnaffordableColor{1, 0, 0, 1};

    static float Ratio(float currentFuel, float maxFuel) { return maxFuel > 0 ? currentFuel / maxFuel : 1.0f; }
    /// Counts as full from 99 %: the panels offer no refuel then.
    static bool IsFull(float currentFuel, float maxFuel) { return Ratio(currentFuel, maxFuel) >= FullRatio; }
    /// The detail panel's refuel button is open up to and including 99 %.
    static bool RefuelButtonOpen(float currentFuel, float maxFuel) {
        return !(Ratio(currentFuel, maxFuel) > FullRatio);
    }
    static bool CanAfford(std::int32_t cash) { return cash >= CashPrice; }
    /// The whole percentage, rounded half to even, and its text with "%" ("12%" for 12.5 %).
    static std::int32_t Percent(float currentFuel, float maxFuel);
    static std::string PercentText(float currentFuel, float maxFuel);
};

} // namespace Source::Ui::Refuel
