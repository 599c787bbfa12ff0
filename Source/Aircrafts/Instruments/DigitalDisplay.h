#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class Label;
}

namespace Source::Aircrafts::Instruments {

/// A row of digit labels, one per decimal place, most significant first, leading zeros shown. Each place shows
/// one of the shared texts "0".."9", so a changing number builds no text.
class DigitalDisplay : public Instrument {
public:
    std::vector<::Engine::Ref<::Engine::Label>> digits;

    /// "0".."9", built once for every display.
    static const std::array<std::string, 10>& DigitLiterals();

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    int MaxDigits() const { return static_cast<int>(digits.size()); }
    /// 0 or below shows zeros; a number wider than the places shows all nines, the most the display can say.
    void UpdateDigits(int number);
    /// The value of each place, units first.
    const std::vector<int>& DigitCache() const { return digitCache; }

protected:
    void UpdateDigitCache(int number);

private:
    std::vector<int> digitCache;
};

} // namespace Source::Aircrafts::Instruments
