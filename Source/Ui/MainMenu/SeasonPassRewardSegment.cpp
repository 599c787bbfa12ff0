/*
 * Shows one level of a season and passes claims from its two reward slots on to the season. Setup
 * binds the row to a season, a level index and the previous level's points, then hooks the slots'
 * claim lists; later updates bring only a new point total. Slot states are worked out by the level
 * from the season, while the bar and mark follow the total handed in. BeginPlay has to have stored
 * the game mode before a claim can be granted. OnDestroyed unhooks the slots.
 */
#include "Source/Ui/MainMenu/SeasonPassRewardSegment.h"

#include "Ovreline/Core/World.h"
#include "Source/Tools/NumberToStringCache.h"

namespace Source::Ui::MainMenu {

void SeasonPassRewardSegment::BeginPlay() {
    Actor::BeginPlay();
    if (auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
}

// Null when there is no season or the index lies outside its levels: with 30 levels, 0 to 29 are
// valid. Callers take null as nothing to display.
const Season::Level* SeasonPassRewardSegment::LevelShown() const {
    if (!season || levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= season->SeasonLevels().size()) {
        return nullptr;
    }
    return &season->SeasonLevels()[static_cast<std::size_t>(levelIndex)];
}

void SeasonPassRewardSegment::Setup(std::shared_ptr<Season::SeasonData> seasonData, int levelIdx,
                                    float previousRequiredPoints, float currentPoints) {
    season = std::move(seasonData);
    levelIndex = levelIdx;
    prevRequiredPoints = previousRequiredPoints;
    const Season::Level* level = LevelShown();
    if (level == nullptr) {
        return;
    }
    // The handlers capture this Ref instead of a bare `this`, and test it and the slot before each
    // use.
    const Engine::Ref<SeasonPassRewardSegment> self(*this);
    if (freeReward) {
        freeReward->SetupReward(gameMode, {levelIdx, level->FreeReward()});
        // The handler of an earlier Setup goes first; otherwise one claim on a row set up twice
        // would reach RewardClaim twice.
        freeReward->RewardClaim().Remove(freeClaim);
        freeClaim = freeReward->RewardClaim().Add([self](const Season::SeasonRewardInfo& info) {
            if (self && self->freeReward) {
                self->RewardClaim(*self->freeReward, info);
            }
        });
    }
    if (goldenReward) {
        goldenReward->SetupReward(gameMode, {levelIdx, level->GoldReward()});
        goldenReward->RewardClaim().Remove(goldClaim);
        goldClaim = goldenReward->RewardClaim().Add([self](const Season::SeasonRewardInfo& info) {
            if (self && self->goldenReward) {
                self->RewardClaim(*self->goldenReward, info);
            }
        });
    }
    UpdateDisplay(currentPoints);
}

void SeasonPassRewardSegment::UpdateDisplay(float currentPoints) {
    if (const Season::Level* level = LevelShown()) {
        if (freeReward) {
            freeReward->UpdateDisplay(level->GetFreeRewardStatus(*season));
        }
        if (goldenReward) {
            goldenReward->UpdateDisplay(level->GetGoldRewardStatus(*season));
        }
    }
    UpdateProgressDisplay(currentPoints);
}

void SeasonPassRewardSegment::UpdateProgressDisplay(float currentPoints) {
    const Season::Level* level = LevelShown();
    if (level == nullptr) {
        return;
    }
    const auto unlock = static_cast<float>(level->UnlockAmount());
    if (progressText) {
        progressText->SetText(*Tools::NumberToStringCache::GetFor(level->UnlockAmount()));
    }
    if (pointImage) {
        // Inclusive, like the full bar in GetSliderValue: a level of 300 points lights its mark at
        // exactly 300.
        pointImage->SetSprite(currentPoints >= unlock ? enabledPointSprite : disabledPointSprite);
    }
    if (progressSlider) {
        progressSlider->SetValue(GetSliderValue(unlock, currentPoints));
    }
}

float SeasonPassRewardSegment::GetSliderValue(float required, float current) const {
    if (current < prevRequiredPoints) {
        return 0;
    }
    // Reaching the level fills the bar; this also covers a level that needs no more than the previous one.
    if (current >= required) {
        return 1;
    }
    // From here on `current` is at least the previous points and below `required`, so the divisor
    // is positive. With 100 before, 300 required and 150 held, the bar stands at 50 / 200 = 0.25.
    if (prevRequiredPoints != 0) {
        return (current - prevRequiredPoints) / (required - prevRequiredPoints);
    }
    // Nothing was needed before this row, so the bar starts at the benchmark and the points fill
    // the rest: at 0.2 with 100 required, 0 points give 0.2 and 50 give 0.2 + 0.5 * 0.8 = 0.6.
    return sliderBenchmark + current / required * (1 - sliderBenchmark);
}

// The lower bound is exclusive and the upper inclusive, so a total on a boundary belongs to the
// row it completes: for levels at 100 and 300, 100 points match the first row and 101 the second.
bool SeasonPassRewardSegment::IsInProgress(float currentPoints) const {
    const Season::Level* level = LevelShown();
    return level != nullptr && currentPoints <= static_cast<float>(level->UnlockAmount()) &&
           prevRequiredPoints < currentPoints;
}

void SeasonPassRewardSegment::RewardClaim(SeasonPassReward& slot, const Season::SeasonRewardInfo& rewardInfo) {
    if (!season || !gameMode) {
        return;
    }
    // The slot turns to claimed only when the season reports the grant as done; a refused one
    // leaves the display as it was.
    if (season->GrantReward(rewardInfo, &gameMode->GrantTarget(), true)) {
        slot.UpdateDisplay(Season::RewardStatus::Claimed);
    }
}

void SeasonPassRewardSegment::OnDestroyed() {
    Actor::OnDestroyed();
    if (freeReward) {
        freeReward->RewardClaim().Remove(freeClaim);
    }
    if (goldenReward) {
        goldenReward->RewardClaim().Remove(goldClaim);
    }
}

} // namespace Source::Ui::MainMenu
