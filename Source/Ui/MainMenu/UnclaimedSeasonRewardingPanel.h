#pragma once

#include "Source/Season/SeasonData.h"
#include "Source/Ui/RewardingPanel.h"

#include <memory>
#include <vector>

namespace Source::Data {
class AircraftData;
}
namespace Source::Purchasing {
class CraftedReward;
}
namespace Source::Season {
class SeasonPassSubsystem;
}

namespace Source::Ui::MainMenu {

/// The map's popup for a season that ended with rewards left on its track: claims them all, opens the crates
/// straight into aircraft parts, shows one row per reward type, per aircraft that got parts and per aircraft
/// reward, then drops the old season so that the next one can begin. A reward whose grant fails is not shown
/// and keeps the season for the next time.
class UnclaimedSeasonRewardingPanel : public RewardingPanel {
public:
    /// The season has ended and holds rewards still to claim.
    bool CanShow() override;
    void ShowPopup() override;

    /// One composite row per reward type, in order of first appearance, with the summed amount.
    std::vector<std::shared_ptr<Purchasing::IReward>>
    GetGroupedRewards(const std::vector<std::shared_ptr<Purchasing::IReward>>& rewards) const;
    /// The crates drawn at random (fixed contents ignored), summed per aircraft in order of first draw.
    std::vector<std::shared_ptr<Purchasing::IReward>>
    GetAircraftPartRewards(const std::vector<std::shared_ptr<Purchasing::IReward>>& crateRewards) const;
    static std::shared_ptr<Purchasing::CraftedReward>
    CreateRewardFromAircraftParts(const std::shared_ptr<Data::AircraftData>& aircraft, std::int32_t amount);

private:
    Engine::Ref<Season::SeasonPassSubsystem> seasonSystem;
    std::shared_ptr<Season::SeasonData> season;
};

} // namespace Source::Ui::MainMenu
