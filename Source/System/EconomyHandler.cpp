/*
 * Holds one 32-bit amount for each currency, starting from the default values. Adding, removing
 * and setting all go through Change, which limits the total to the 32-bit range and announces the
 * new amount with an event. Restoring from a save writes the amounts directly, without an event.
 */
#include "Source/System/EconomyHandler.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Source/Tools/CurrencyExtensions.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Source::System {

using Source::Tools::CurrencyType;

EconomyHandler::EconomyHandler(const IDoubleCashBonus& owner) : gameMode(owner) {
    for (CurrencyType type : Source::Tools::AllCurrencies) {
        currencies.emplace_back(type, Source::Tools::CurrencyExtensions::GetDefaultValue(type));
    }
}

std::int32_t& EconomyHandler::Held(CurrencyType type) {
    for (auto& [currency, amount] : currencies) {
        if (currency == type) {
            return amount;
        }
    }
    throw Ovreline::Core::Exceptions::GameException(Engine::Format("Currency {0} is not configured for Economy", type));
}

// The cast lets both share one lookup; Held itself changes nothing, and an unlisted currency
// throws here too.
std::int32_t EconomyHandler::GetAmount(CurrencyType type) const {
    return const_cast<EconomyHandler*>(this)->Held(type);
}

bool EconomyHandler::HasResource(std::int32_t amount, CurrencyType type) const {
    return GetAmount(type) >= amount;
}

// Takes the wanted total, not the difference, and returns the change really made. With 2147483000
// held and 1000 added, the total stops at 2147483647 and 647 is returned.
std::int32_t EconomyHandler::Change(CurrencyType type, std::int64_t total, ResourceUpdateActionType action,
                                    bool forced) {
    std::int32_t& held = Held(type);
    constexpr std::int64_t Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t Highest = std::numeric_limits<std::int32_t>::max();
    const std::int64_t kept = std::clamp(total, Lowest, Highest);
    if (kept != total) {
        Engine::Log::Warning(Engine::Format("{0} would leave the range of whole 32-bit amounts ({1}); it stops at {2}",
                                            type, total, kept));
    }
    // Kept in a local so that the result still describes this change if a listener of the event
    // alters the amount again.
    const std::int32_t before = held;
    held = static_cast<std::int32_t>(kept);
    UpdateResourceEvent(held, type, action, forced).Call();
    return static_cast<std::int32_t>(kept - before);
}

std::int32_t EconomyHandler::AddResource(std::int32_t amount, CurrencyType type, bool considerDoubleBonus,
                                         bool forceUpdate) {
    // Widened before doubling: 1500000000 doubled is 3000000000, which does not fit in 32 bits.
    // Change then limits the sum.
    std::int64_t added = amount;
    if (type == CurrencyType::Cash && considerDoubleBonus && gameMode.HasDoubleCash()) {
        added *= 2;
    }
    return Change(type, std::int64_t{GetAmount(type)} + added, ResourceUpdateActionType::Add, forceUpdate);
}

// Does not look at what is held: 80 taken from 50 leaves -30. TryRemoveResource refuses that case
// and leaves the amount as it was.
void EconomyHandler::RemoveResource(std::int32_t amount, CurrencyType type) {
    Change(type, std::int64_t{GetAmount(type)} - amount, ResourceUpdateActionType::Remove, false);
}

bool EconomyHandler::TryRemoveResource(std::int32_t amount, CurrencyType type) {
    if (!HasResource(amount, type)) {
        return false;
    }
    RemoveResource(amount, type);
    return true;
}

void EconomyHandler::SetResource(std::int32_t value, CurrencyType type) {
    Change(type, value, ResourceUpdateActionType::Set, false);
}

void EconomyHandler::RestoreSaveData(const Source::Saves::Data::ISaveData& saveData) {
    for (auto& [type, amount] : currencies) {
        amount = saveData.GetCurrency(type);
    }
}

void EconomyHandler::StoreSaveData(Source::Saves::Data::ISaveData& saveData) const {
    for (const auto& [type, amount] : currencies) {
        saveData.SaveCurrency(type, amount);
    }
}

} // namespace Source::System
