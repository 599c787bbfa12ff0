/*
 * Runs a menu screen around the current season: it builds one row per level, keeps them in step
 * with the player's seasonal points and scrolls to the level being worked on. Enter refreshes the
 * display and then starts a delayed scroll; each tick renews the timer and checks whether to
 * leave. Point and gold-pass events refresh the rows from Setup until destruction, whereas
 * finished rewardings are followed only between activation and deactivation. The rows and the
 * highest point requirement belong to the season held in `seasonData` and are replaced together
 * when another season object arrives.
 */
#include "Source/Ui/MainMenu/SeasonPassState.h"

#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Purchasing/IReward.h"
#include "Source/Season/SeasonPassSubsystem.h"
#include "Source/Tools/TimeSpanExtensions.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/Flyers/FlyerManager.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

#include <algorithm>

namespace Source::Ui::MainMenu {

// Null without a game mode, or when its season pass is not this concrete class; callers have to
// test the result.
Season::SeasonPassSubsystem* SeasonPassState::Subsystem() const {
    return gameMode ? dynamic_cast<Season::SeasonPassSubsystem*>(gameMode->SeasonPass().get()) : nullptr;
}

std::int32_t SeasonPassState::CurrentSeasonPoints() const {
    return gameMode ? gameMode->GetEconomyHandler().GetAmount(Tools::CurrencyType::Seasonal) : 0;
}

void SeasonPassState::Setup() {
    UiState::Setup();
    segments.clear();
    if (!subscribed) {
        System::UpdateResourceEvent::Register(*this, &SeasonPassState::ResourceUpdated);
        Season::GoldPassActivatedEvent::Register(*this, &SeasonPassState::OnGoldenPassActivated);
        subscribed = true;
    }
}

void SeasonPassState::OnDestroyed() {
    UiState::OnDestroyed();
    // The scroll waits for a frame, so one may still be pending when the screen goes.
    Ovreline::Tools::RoutineJobs::StopJob(scrollingRoutine);
    if (subscribed) {
        System::UpdateResourceEvent::Unregister(*this, &SeasonPassState::ResourceUpdated);
        Season::GoldPassActivatedEvent::Unregister(*this, &SeasonPassState::OnGoldenPassActivated);
        subscribed = false;
    }
    // Destruction can come while the screen is still active; the flag shows whether OnDeactivated
    // has already unregistered.
    if (rewardsSubscribed) {
        RewardingCompletedEvent::Unregister(*this, &SeasonPassState::RewardingCompleted);
        rewardsSubscribed = false;
    }
}

void SeasonPassState::OnActivated() {
    UiState::OnActivated();
    if (!rewardsSubscribed) {
        RewardingCompletedEvent::Register(*this, &SeasonPassState::RewardingCompleted);
        rewardsSubscribed = true;
    }
}

void SeasonPassState::OnDeactivated() {
    UiState::OnDeactivated();
    if (rewardsSubscribed) {
        RewardingCompletedEvent::Unregister(*this, &SeasonPassState::RewardingCompleted);
        rewardsSubscribed = false;
    }
}

void SeasonPassState::Enter() {
    UiState::Enter();
    // The rows and `maxReqPoints` have to be current before the scroll looks for its target among
    // them.
    SetupSeasonDisplay();
    ScrollToCurrent();
}

void SeasonPassState::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    UiState::ProcessTick(deltaTime, tickGroup);
    SetTimerDisplay();
    TryExit();
}

void SeasonPassState::SetupSeasonDisplay() {
    const Season::SeasonPassSubsystem* subsystem = Subsystem();
    const std::shared_ptr<Season::SeasonData> season = subsystem ? subsystem->Season() : nullptr;
    hasActive = season && season->IsActive();
    // Without an active season the old rows and data stay as they are; the cleared `hasActive`
    // also stops the timer text.
    if (!hasActive) {
        return;
    }
    // Seasons are compared by object, so entering again with the same one keeps its rows and only
    // refreshes them.
    if (!seasonData || seasonData != season) {
        seasonData = season;
        maxReqPoints = 0;
        for (const Season::Level& level : seasonData->SeasonLevels()) {
            // The maximum is searched for, not read from the last level, so it does not depend on
            // the levels' order.
            maxReqPoints = std::max(maxReqPoints, level.UnlockAmount());
        }
        CreateSegments();
    }
    SetTimerDisplay();
    SetGoldenPassButtonVisibility();
    UpdateSegments();
}

void SeasonPassState::CreateSegments() {
    if (rewardsLayoutGroup) {
        const auto children = rewardsLayoutGroup->GetChildren();
        for (const auto& child : children) {
            if (child) {
                // Hidden before being destroyed, so an old row does not show beside the new ones
                // whenever the destruction takes effect.
                child->SetActive(false);
                Engine::Destroy(*child);
            }
        }
    }
    // The references to the destroyed rows are dropped before the checks below, so an early return
    // leaves an empty list and no stale rows.
    segments.clear();
    const Engine::Ref<Ovreline::Core::World> world = GetWorld();
    if (!seasonData || !rewardSegmentTemplate || !rewardsLayoutGroup || !world) {
        return;
    }
    const auto& levels = seasonData->SeasonLevels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Each row's bar starts where the previous level ended: levels at 100, 300 and 600 get 0,
        // 100 and 300.
        const std::int32_t previous = i == 0 ? 0 : levels[i - 1].UnlockAmount();
        auto segment = world->SpawnActor<SeasonPassRewardSegment>(*rewardSegmentTemplate, rewardsLayoutGroup);
        segment->GetSceneObject().SetName("Level" + std::to_string(i + 1));
        segment->Setup(seasonData, static_cast<int>(i), static_cast<float>(previous),
                       static_cast<float>(CurrentSeasonPoints()));
        segments.push_back(segment);
    }
}

void SeasonPassState::UpdateSegments() {
    const auto points = static_cast<float>(CurrentSeasonPoints());
    for (const auto& segment : segments) {
        if (segment) {
            segment->UpdateDisplay(points);
        }
    }
}

void SeasonPassState::SetTimerDisplay() {
    if (hasActive && timerText && seasonData) {
        timerText->SetText(Tools::TimeSpanExtensions::ToLimitedString(seasonData->TimeLeft(), maxTimerSlot, false));
    }
}

void SeasonPassState::SetGoldenPassButtonVisibility() {
    // With no season data the pass counts as not owned, which shows `goldenPassActivate`. The two
    // objects are always given opposite states.
    const bool owned = seasonData && seasonData->GoldPass().IsActive();
    if (goldenPassActivated) {
        goldenPassActivated->SetActive(owned);
    }
    if (goldenPassActivate) {
        goldenPassActivate->SetActive(!owned);
    }
}

void SeasonPassState::TryExit() {
    // The held season, not the one the screen was set up with: an entry with no season running leaves too.
    const Season::SeasonPassSubsystem* subsystem = Subsystem();
    // Only a season that is held but not active closes the screen; a missing subsystem or season
    // does nothing here.
    if (IsActiveAndEnabled() && subsystem && subsystem->Season() && !subsystem->Season()->IsActive()) {
        Close();
    }
}

// Picks the row to scroll to. With levels at 100, 300 and 600, 0 points give none, 100 the first
// row, 101 to 300 the second, and 601 the last, since no row is in progress beyond the maximum.
// Exactly 600 is still found by the loop.
Engine::Ref<SeasonPassRewardSegment> SeasonPassState::CurrentSegment() const {
    const auto progress = static_cast<float>(CurrentSeasonPoints());
    if (segments.empty() || progress <= 0) {
        return {};
    }
    if (progress > static_cast<float>(maxReqPoints)) {
        return segments.back();
    }
    for (const auto& segment : segments) {
        if (segment && segment->IsInProgress(progress)) {
            return segment;
        }
    }
    return {};
}

// Static and given a Ref, so that the coroutine does not lean on a bare `this` across its wait;
// the Ref is tested again once the frame has passed.
Engine::Routine SeasonPassState::ScrollToCurrentSequence(Engine::Ref<SeasonPassState> state) {
    // The rows' layout settles in the frame they appear.
    co_await Engine::WaitForNextFrame{};
    if (!state) {
        co_return;
    }
    state->scrollTarget = state->CurrentSegment();
    if (state->scrollTarget && state->rectScroller) {
        state->rectScroller->ScrollTo(Engine::Ref<Engine::SceneObject>(state->scrollTarget->GetSceneObject()));
    }
}

void SeasonPassState::ScrollToCurrent() {
    // Cleared at once, so ScrollTarget() does not report the row of an earlier entry while the new
    // scroll is waiting.
    scrollTarget = {};
    Ovreline::Tools::RoutineJobs::RestartJob(ScrollToCurrentSequence(Engine::Ref<SeasonPassState>(*this)),
                                             scrollingRoutine);
}

void SeasonPassState::OnClose() {
    PlayClickSound();
    Close();
}

void SeasonPassState::Close() {
    // Leaving goes through the main menu's manager; if `menuState` is something else, the screen
    // stays.
    if (const auto menu = menuState.Cast<MainMenuManager>()) {
        menu->FlightSelection();
    }
}

void SeasonPassState::OnGoldenPassClicked() {
    PlayClickSound();
    if (const auto menu = menuState.Cast<MainMenuManager>()) {
        menu->SwitchState(MainMenuState::Shop);
    }
}

void SeasonPassState::ResourceUpdated(const System::UpdateResourceEvent& hook) {
    // Changes of other currencies do not affect the rows.
    if (hook.Type() == Tools::CurrencyType::Seasonal) {
        UpdateSegments();
    }
}

void SeasonPassState::OnGoldenPassActivated(const Season::GoldPassActivatedEvent&) {
    // The button and the rows both depend on the pass: the first on its ownership, the gold slots
    // on the status their level works out again.
    SetGoldenPassButtonVisibility();
    UpdateSegments();
}

void SeasonPassState::RewardingCompleted(const RewardingCompletedEvent& hook) {
    if (!gameMode || !gameMode->FlyerManager()) {
        return;
    }
    for (const auto& reward : hook.Rewards()) {
        // A null reward is read as None and so falls out with the types that do not fly.
        const Tools::RewardType type = reward ? reward->RewardType() : Tools::RewardType::None;
        if (type != Tools::RewardType::Cash && type != Tools::RewardType::Tokens) {
            continue;
        }
        // To the header's counter, which then shows the new total: an unforced add leaves the counters to the
        // flyers, so a flight with no counter would leave the header behind.
        const auto counter = header ? header->GetResourceUpdater(type) : Engine::Ref<ResourceUpdater>();
        // The target falls back in steps: the header's counter for this type, then `flyerTarget`,
        // then the zero vector.
        const Engine::Vec2 target = counter       ? counter->GetSceneObject().GetPosition()
                                    : flyerTarget ? flyerTarget->GetPosition()
                                                  : Engine::Vec2{};
        gameMode->FlyerManager()->AddFlyer({target, Engine::Ref<Engine::SceneObject>(GetSceneObject()), type, counter});
    }
}

} // namespace Source::Ui::MainMenu
