/*
 * Builds rewards from JSON by looking up the object's "kind" in one shared list of names and maker
 * functions. Read makes a fresh reward of the matching kind and lets it fill itself from the same
 * object. Register changes that same list, so an added kind must be registered before data naming
 * it is read.
 */
#include "Source/Purchasing/RewardFactory.h"

#include "Engine/Data/JsonReader.h"
#include "Source/Purchasing/CompositeReward.h"
#include "Source/Purchasing/CrateReward.h"
#include "Source/Purchasing/GoldPassReward.h"
#include "Source/Purchasing/MultiAircraftReward.h"
#include "Source/Purchasing/PermanentBonusReward.h"
#include "Source/Purchasing/ResourceReward.h"
#include "Source/Purchasing/SingleAircraftReward.h"
#include "Source/Purchasing/StarterPackReward.h"

#include <algorithm>
#include <utility>

namespace Source::Purchasing {

namespace {

struct Kind {
    std::string name;
    RewardFactory::Make make;
};

// Each call of the stored maker gives a new reward, so no two reads share one. T must derive from
// NamedReward for the cast to compile.
template <class T>
Kind KindOf(std::string name) {
    return {std::move(name), [] { return std::static_pointer_cast<NamedReward>(std::make_shared<T>()); }};
}

std::vector<Kind>& Registry() {
    // Built on first use, so a Register call made during static initialization elsewhere already
    // finds the built-in kinds.
    static std::vector<Kind> kinds{KindOf<ResourceReward>("ResourceReward"),
                                   KindOf<CrateReward>("CrateReward"),
                                   KindOf<SingleAircraftReward>("SingleAircraftReward"),
                                   KindOf<MultiAircraftReward>("MultiAircraftReward"),
                                   KindOf<GoldPassReward>("GoldPassReward"),
                                   KindOf<PermanentBonusReward>("PermanentBonusReward"),
                                   KindOf<CompositeReward>("CompositeReward"),
                                   KindOf<StarterPackReward>("StarterPackReward")};
    return kinds;
}

} // namespace

void RewardFactory::Register(std::string kind, Make make) {
    auto& kinds = Registry();
    auto found = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& known) { return known.name == kind; });
    if (found != kinds.end()) {
        // Replacing in place keeps the kind's position and leaves one entry per name.
        found->make = std::move(make);
    } else {
        kinds.push_back({std::move(kind), std::move(make)});
    }
}

std::vector<std::string> RewardFactory::Kinds() {
    std::vector<std::string> names;
    for (const Kind& kind : Registry()) {
        names.push_back(kind.name);
    }
    return names;
}

std::shared_ptr<NamedReward> RewardFactory::Read(const Engine::JsonReader& fields) {
    std::string kind;
    fields.Read("kind", kind);
    for (const Kind& known : Registry()) {
        if (known.name == kind) {
            std::shared_ptr<NamedReward> reward = known.make();
            reward->Read(fields);
            return reward;
        }
    }
    std::string list;
    for (const std::string& name : Kinds()) {
        list += (list.empty() ? "" : ", ") + name;
    }
    // No return follows, so this relies on Fail throwing.
    fields.Fail("kind", "unknown reward kind \"" + kind + "\"; the reward kinds are: " + list);
}

} // namespace Source::Purchasing
