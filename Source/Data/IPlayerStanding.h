#pragma once

#include "Source/Tools/CurrencyType.h"

#include <cstdint>

namespace Source::Data {

/// What route locks ask of the running game: the economy's hold of a currency and the player's pilot stars. The
/// base game mode answers; tests use a double.
class IPlayerStanding {
public:
    virtual ~IPlayerStanding() = default;
    /// The player holds at least `amount` of the currency.
    virtual bool HasResource(std::int32_t amount, Tools::CurrencyType type) const = 0;
    virtual std::int32_t PilotStarsRating() const = 0;
};

} // namespace Source::Data
