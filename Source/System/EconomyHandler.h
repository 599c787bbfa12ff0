#pragma once

#include "Source/Saves/Data/ISaveData.h"
#include "Source/System/IDoubleCashBonus.h"
#include "Source/System/UpdateResourceEvent.h"
#include "Source/Tools/CurrencyType.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Source::System {

/// The player's currencies. Every change of a held amount goes through here and is announced, after the amount
/// is held, as an UpdateResourceEvent with the new total. Amounts stay within the 32-bit range: a change that
/// would leave it stops at the limit, with a warning. Owned by the scene's game mode, rebuilt at every scene start
/// from the save-data view. Main thread only.
class EconomyHandler {
public:
    /// Starts with the new-game amounts (Cash 600, Tokens 50, Seasonal 0, CollectionPower 0). `gameMode` answers
    /// whether the double-cash bonus is owned; it must outlive the handler.
    explicit EconomyHandler(const IDoubleCashBonus& gameMode);
    EconomyHandler(const EconomyHandler&) = delete;
    EconomyHandler& operator=(const EconomyHandler&) = delete;

    /// Throws GameException for a value outside the enumeration, as every operation here does.
    std::int32_t GetAmount(Source::Tools::CurrencyType type) const;
    /// Whether at least `amount` is held; no side effect.
    bool HasResource(std::int32_t amount, Source::Tools::CurrencyType type) const;
    /// Adds `amount`, doubled for Cash when `considerDoubleBonus` and the bonus is owned; returns what was added.
    std::int32_t AddResource(std::int32_t amount, Source::Tools::CurrencyType type, bool considerDoubleBonus,
                             bool forceUpdate);
    /// Subtracts without a check: callers ask HasResource first, or use TryRemoveResource.
    void RemoveResource(std::int32_t amount, Source::Tools::CurrencyType type);
    /// Removes only when enough is held; otherwise changes and announces nothing.
    bool TryRemoveResource(std::int32_t amount, Source::Tools::CurrencyType type);
    /// Announced also when the value does not change.
    void SetResource(std::int32_t value, Source::Tools::CurrencyType type);

    /// Takes every amount from the view, announcing nothing.
    void RestoreSaveData(const Source::Saves::Data::ISaveData& saveData);
    /// Puts every amount into the view, in currency order.
    void StoreSaveData(Source::Saves::Data::ISaveData& saveData) const;

private:
    std::int32_t& Held(Source::Tools::CurrencyType type);
    /// Holds `total` (clamped to the 32-bit range) and announces it; returns the change held.
    std::int32_t Change(Source::Tools::CurrencyType type, std::int64_t total, ResourceUpdateActionType action,
                        bool forced);

    const IDoubleCashBonus& gameMode;
    std::vector<std::pair<Source::Tools::CurrencyType, std::int32_t>> currencies;
};

} // namespace Source::System
