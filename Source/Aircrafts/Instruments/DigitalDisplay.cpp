/*
 * Splits a number into decimal digits and writes them to a row of labels. The cache holds units
 * first and the labels run the other way: on three places, 42 is cached as 2, 4, 0 and shown as
 * 042.
 */
#include "Source/Aircrafts/Instruments/DigitalDisplay.h"

#include "Engine/Ui/Label.h"

#include <algorithm>

namespace Source::Aircrafts::Instruments {

const std::array<std::string, 10>& DigitalDisplay::DigitLiterals() {
    static const std::array<std::string, 10> literals{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return literals;
}

void DigitalDisplay::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    digitCache.assign(digits.size(), 0);
}

void DigitalDisplay::UpdateDigitCache(int number) {
    std::fill(digitCache.begin(), digitCache.end(), 0);
    int rest = std::max(number, 0);
    for (int& place : digitCache) {
        place = rest % 10;
        rest /= 10;
    }
    // Something left over means the number didn't fit: 1234 on three places leaves 1, so 999 is
    // shown.
    if (rest > 0) {
        std::fill(digitCache.begin(), digitCache.end(), 9);
    }
}

void DigitalDisplay::UpdateDigits(int number) {
    // `digits` is public and may have changed size since preparation; the reversed index below
    // needs equal sizes.
    if (digitCache.size() != digits.size()) {
        digitCache.assign(digits.size(), 0);
    }
    UpdateDigitCache(number);
    const std::size_t places = digits.size();
    for (std::size_t k = 0; k < places; ++k) {
        if (digits[k]) {
            digits[k]->SetText(DigitLiterals()[static_cast<std::size_t>(digitCache[places - 1 - k])]);
        }
    }
}

} // namespace Source::Aircrafts::Instruments
