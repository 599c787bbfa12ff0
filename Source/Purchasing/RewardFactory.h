#pragma once

#include "Source/Purchasing/NamedReward.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Source::Purchasing {

/// The reward kinds that authored JSON can name in its "kind" field: ResourceReward, CrateReward,
/// SingleAircraftReward, MultiAircraftReward, GoldPassReward, PermanentBonusReward, CompositeReward and
/// StarterPackReward are known from the start.
class RewardFactory {
public:
    using Make = std::function<std::shared_ptr<NamedReward>()>;

    /// A later registration of a kind replaces the earlier one.
    static void Register(std::string kind, Make make);
    /// The known kinds, in registration order.
    static std::vector<std::string> Kinds();
    /// A reward of the object's "kind", read from the same object; an unknown or missing kind is a DataError that
    /// lists the known ones.
    static std::shared_ptr<NamedReward> Read(const Engine::JsonReader& fields);
};

} // namespace Source::Purchasing
