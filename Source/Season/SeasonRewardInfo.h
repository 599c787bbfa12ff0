#pragma once

#include <memory>

namespace Source::Purchasing {
class IReward;
}

namespace Source::Season {

/// One reward of the track: the level's place in the season and that level's free or gold reward.
struct SeasonRewardInfo {
    int index = 0;
    std::shared_ptr<Purchasing::IReward> reward;

    bool operator==(const SeasonRewardInfo&) const = default;
};

} // namespace Source::Season
