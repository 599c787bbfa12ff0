/*
 * Judges the aids bought for a flight rather than anything flown. Read folds the authored names
 * into one bit mask, and Evaluate holds it against the enhancements of the current flight mode.
 */
#include "Source/Tasks/Evaluators/CockpitUpgradeEvaluator.h"

#include "Engine/Data/JsonReader.h"
#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/Tasks/DailyTasksDescriptor.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace Source::Tasks {

void CockpitUpgradeEvaluator::Read(const Engine::JsonReader& fields) {
    DailyTaskEvaluator::Read(fields);
    using E = Aircrafts::FlightEnhancements::Enhancement;
    std::vector<std::string> names;
    fields.Read("requiredEnhancements", names);
    // Names are joined with OR, so a duplicate changes nothing and the order does not matter. An
    // empty list leaves 0, which stands for None.
    std::int32_t bits = 0;
    for (const std::string& name : names) {
        static constexpr std::pair<std::string_view, E> Known[] = {
            {"WithAutoPilot", E::WithAutoPilot},
            {"WithGroundView", E::WithGroundView},
            {"WithPreciseDistance", E::WithPreciseDistance},
            {"WithBetterTerrainWarning", E::WithBetterTerrainWarning},
            {"WithoutRandomFailures", E::WithoutRandomFailures},
            {"WithoutTurbulenceEffect", E::WithoutTurbulenceEffect}};
        const auto* found =
            std::find_if(std::begin(Known), std::end(Known), [&](const auto& known) { return known.first == name; });
        // An unknown name must not simply be dropped: if it were the only one, the mask would stay
        // 0 and the task would demand that no aid was bought, the reverse of what was authored.
        if (found == std::end(Known)) {
            fields.Fail("requiredEnhancements", "unknown enhancement \"" + name + "\"");
        }
        bits |= static_cast<std::int32_t>(found->second);
    }
    requiredEnhancements = static_cast<E>(bits);
}

bool CockpitUpgradeEvaluator::Evaluate(DailyTasksDescriptor& descriptor) {
    const auto* mode = FlightMode();
    if (mode == nullptr) {
        return false;
    }
    const auto& bought = mode->FlightEnhancements();
    // An empty mask has no bit to look for, so None gets its own question.
    const bool result = requiredEnhancements == Aircrafts::FlightEnhancements::Enhancement::None
                            ? bought.HasNoEnhancements()
                            : bought.HasEnhancement(requiredEnhancements);
    return ConditionsMatch(result, descriptor);
}

} // namespace Source::Tasks
