/*
 * Hands out what was left unclaimed in an expired season and lists it in one popup. CanShow finds
 * and stores the season; ShowPopup relies on that, opens crates into aircraft parts, claims the
 * rest, then builds the rows. Rewards of one type are summed into one row and parts of one
 * aircraft into another, while whole aircraft keep a row each. The unclaimed season is cleared and
 * the game saved only after everything has been granted.
 */
#include "Source/Ui/MainMenu/UnclaimedSeasonRewardingPanel.h"

#include "Ovreline/Core/World.h"
#include "Source/Data/AircraftData.h"
#include "Source/Purchasing/CraftedCompositeReward.h"
#include "Source/Purchasing/CraftedReward.h"
#include "Source/Purchasing/CrateReward.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/Season/SeasonPassSubsystem.h"
#include "Source/System/IUiGame.h"

#include <algorithm>

namespace Source::Ui::MainMenu {

namespace {

using RewardList = std::vector<std::shared_ptr<Purchasing::IReward>>;

bool IsCrate(const Purchasing::IReward& reward) {
    return reward.RewardType() == Tools::RewardType::Crate;
}

} // namespace

// Besides answering, this refreshes `seasonSystem` and `season`, which ShowPopup uses without
// looking them up again; it has to run first.
bool UnclaimedSeasonRewardingPanel::CanShow() {
    const auto world = GetWorld();
    const auto gameMode = world ? System::UiGameRef(world->GetGameMode()) : System::UiGameRef();
    seasonSystem = gameMode ? Engine::Ref<Season::SeasonPassSubsystem>(
                                  std::dynamic_pointer_cast<Season::SeasonPassSubsystem>(gameMode->SeasonPass()))
                            : Engine::Ref<Season::SeasonPassSubsystem>();
    season = seasonSystem ? seasonSystem->Season() : nullptr;
    return season && season->IsExpired() && season->AreUnclaimedRewardsAvailable();
}

void UnclaimedSeasonRewardingPanel::ShowPopup() {
    RewardingPanel::ShowPopup();
    const auto world = GetWorld();
    const auto gameMode = world ? System::UiGameRef(world->GetGameMode()) : System::UiGameRef();
    // Without a game mode or a stored season the popup has been shown by the base class, but
    // nothing is granted, listed or saved.
    if (!gameMode || !season || !seasonSystem) {
        return;
    }
    System::BaseGameMode* target = &gameMode->GrantTarget();

    // The crates open here, into parts: granted without display they would give nothing, so they are marked
    // claimed once their parts are in.
    RewardList crates;
    std::vector<Season::SeasonRewardInfo> crateInfos;
    for (const Season::SeasonRewardInfo& info : season->GetUnclaimedRewards()) {
        if (info.reward && IsCrate(*info.reward)) {
            crates.push_back(info.reward);
            crateInfos.push_back(info);
        }
    }
    // Worked out once and used both for the grant and for the rows below, so the amounts shown are
    // the amounts given.
    const RewardList partRows = GetAircraftPartRewards(crates);
    for (const auto& row : partRows) {
        row->GrantReward(target, MainMenuState::FlightSelection, false);
    }
    for (const Season::SeasonRewardInfo& info : crateInfos) {
        season->MarkClaimed(info);
    }

    RewardList granted = crates;
    // Runs after the crates have been marked, so that it claims only what is left.
    for (const Season::SeasonRewardInfo& info : season->ClaimAllUnclaimedRewards(target)) {
        granted.push_back(info.reward);
    }
    RewardList others, aircraft;
    for (const auto& reward : granted) {
        if (reward->RewardType() == Tools::RewardType::Aircraft) {
            // Crates get no row of their own; their part rows stand for them.
            aircraft.push_back(reward);
        } else if (!IsCrate(*reward)) {
            others.push_back(reward);
        }
    }
    // Display order: the grouped types first, then aircraft parts, then whole aircraft.
    RewardList rows = GetGroupedRewards(others);
    rows.insert(rows.end(), partRows.begin(), partRows.end());
    rows.insert(rows.end(), aircraft.begin(), aircraft.end());
    ShowRewards(rows);

    const auto saves = world->GetSubsystem<Saves::SaveSystem>();
    if (saves && saves->SaveData()) {
        // Comes last because the claims and rows above still read the season.
        seasonSystem->ClearUnclaimedSeason(*saves->SaveData());
    }
    // Once, for the claims, the parts and the cleared season together.
    gameMode->SaveAfterGrant();
}

// One row per type, in the order the types first appear: cash 100, tokens 5 and cash 200 become
// cash 300 and then tokens 5. Each row keeps its member rewards beside the sum. Empty input gives
// no rows.
RewardList UnclaimedSeasonRewardingPanel::GetGroupedRewards(const RewardList& rewards) const {
    std::vector<Tools::RewardType> order;
    for (const auto& reward : rewards) {
        if (std::find(order.begin(), order.end(), reward->RewardType()) == order.end()) {
            order.push_back(reward->RewardType());
        }
    }
    RewardList grouped;
    for (const Tools::RewardType type : order) {
        RewardList members;
        std::int32_t sum = 0;
        for (const auto& reward : rewards) {
            if (reward->RewardType() == type) {
                members.push_back(reward);
                sum += reward->RewardedAmount();
            }
        }
        grouped.push_back(std::make_shared<Purchasing::CraftedCompositeReward>(
            Purchasing::CraftedCompositeRewardArgs(type, sum, std::move(members)),
            rewardTypeMapping ? rewardTypeMapping->GetSprite(type) : std::string(), std::string(), std::string()));
    }
    return grouped;
}

// Adds up the drawn parts per aircraft over all the crates: draws of 3 for one aircraft, 2 for
// another and 4 for the first give rows of 7 and 2. Rewards that are not crates, crates without a
// type and draws without an aircraft are passed over. It only builds the rows; granting them is up
// to the caller.
RewardList UnclaimedSeasonRewardingPanel::GetAircraftPartRewards(const RewardList& crateRewards) const {
    std::vector<std::pair<std::shared_ptr<Data::AircraftData>, std::int32_t>> perAircraft;
    for (const auto& reward : crateRewards) {
        const auto* crate = dynamic_cast<const Purchasing::CrateReward*>(reward.get());
        if (crate == nullptr || !crate->CrateType()) {
            continue;
        }
        for (const Crates::DrawDetails& draw : crate->CrateType()->GetDrawDetails()) {
            if (!draw.ChosenAircraft()) {
                continue;
            }
            const auto found = std::find_if(perAircraft.begin(), perAircraft.end(), [&draw](const auto& entry) {
                // Aircraft are matched by shared object, not by name.
                return entry.first == draw.ChosenAircraft();
            });
            if (found == perAircraft.end()) {
                perAircraft.emplace_back(draw.ChosenAircraft(), draw.RewardedParts());
            } else {
                found->second += draw.RewardedParts();
            }
        }
    }
    RewardList rows;
    for (const auto& [aircraft, amount] : perAircraft) {
        rows.push_back(CreateRewardFromAircraftParts(aircraft, amount));
    }
    return rows;
}

// The owned count is read when the reward is granted, not when it is built, so parts gained in
// between are kept: 10 owned and 7 granted make 17. The callback holds the aircraft by shared
// pointer and so keeps it alive as long as the reward.
std::shared_ptr<Purchasing::CraftedReward>
UnclaimedSeasonRewardingPanel::CreateRewardFromAircraftParts(const std::shared_ptr<Data::AircraftData>& aircraft,
                                                             std::int32_t amount) {
    return std::make_shared<Purchasing::CraftedReward>(
        Tools::RewardType::AircraftParts, aircraft->ThreeQuarterViewSprite(), amount,
        std::string(aircraft->DisplayName()), std::string(),
        [aircraft, amount] { aircraft->SetOwnedParts(aircraft->OwnedParts() + amount); });
}

} // namespace Source::Ui::MainMenu
