/*
 * Maps a currency to its stored name and to the amount a new game starts with.
 */
#include "Source/Tools/CurrencyExtensions.h"

#include "Engine/Core/Format.h"
#include "Ovreline/Core/Exceptions/GameException.h"

#include <stdexcept>

namespace Source::Tools {

std::string CurrencyExtensions::ToName(CurrencyType type) {
    return Engine::EnumToString(type);
}

std::int32_t CurrencyExtensions::GetDefaultValue(CurrencyType type) {
    switch (type) {
    case CurrencyType::Cash:
        return 600;
    case CurrencyType::Tokens:
        return 50;
    case CurrencyType::Seasonal:
    case CurrencyType::CollectionPower:
        return 0;
    }
    // The switch has no default case, so a currency added to the enumeration without an amount
    // ends here.
    throw Ovreline::Core::Exceptions::GameException(Engine::Format("No default value set for Currency {0}", type));
}

} // namespace Source::Tools
