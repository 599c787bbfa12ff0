#pragma once

#include "Engine/Core/EnumNames.h"
#include "Ovreline/Tools/Events/Event.h"
#include "Source/Tools/CurrencyType.h"

#include <array>
#include <cstdint>

namespace Source::System {

/// Which economy operation changed a currency.
enum class ResourceUpdateActionType { Set = 0, Add = 1, Remove = 2 };

constexpr auto EnumNamesOf(ResourceUpdateActionType) {
    return std::to_array<Engine::EnumName<ResourceUpdateActionType>>({{ResourceUpdateActionType::Set, "Set"},
                                                                      {ResourceUpdateActionType::Add, "Add"},
                                                                      {ResourceUpdateActionType::Remove, "Remove"}});
}

/// A currency changed. Carries the new total held, not the change.
class UpdateResourceEvent : public Ovreline::Tools::Events::Event<UpdateResourceEvent> {
public:
    UpdateResourceEvent(std::int32_t amount, Source::Tools::CurrencyType type,
                        ResourceUpdateActionType resourceUpdatedType, bool forced)
        : resourceAmount(amount), currency(type), action(resourceUpdatedType), isForced(forced) {}

    /// The total held after the change.
    std::int32_t ResourceAmount() const { return resourceAmount; }
    Source::Tools::CurrencyType Type() const { return currency; }
    ResourceUpdateActionType ResourceUpdatedType() const { return action; }
    /// The caller asks displays to show the new total at once.
    bool Forced() const { return isForced; }

private:
    std::int32_t resourceAmount;
    Source::Tools::CurrencyType currency;
    ResourceUpdateActionType action;
    bool isForced;
};

} // namespace Source::System
