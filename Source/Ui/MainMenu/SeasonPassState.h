#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Engine/Ui/Label.h"
#include "Source/Season/GoldPassActivatedEvent.h"
#include "Source/Season/SeasonData.h"
#include "Source/System/UpdateResourceEvent.h"
#include "Source/Ui/MainMenu/Header.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/MainMenu/SeasonPassRewardSegment.h"
#include "Source/Ui/UiState.h"
#include "Source/Ui/Widgets/RectScroller.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Source::Season {
class SeasonPassSubsystem;
}

namespace Source::Ui::MainMenu {

/// The season-pass screen: the running season's track of level rows, its time left and the way to the gold pass
/// (or the mark that it is owned). Each entry refreshes the rows (built once per season asset) and scrolls to the
/// level in progress; it leaves for the map by itself once no season runs. While it is shown, cash and tokens of a
/// closed rewarding panel fly to the header's counters.
class SeasonPassState : public UiState {
public:
    Engine::Ref<Engine::Label> timerText;
    Engine::Ref<Engine::SceneObject> rewardsLayoutGroup;
    const Engine::Template* rewardSegmentTemplate = nullptr;
    Engine::Ref<Engine::SceneObject> goldenPassActivate, goldenPassActivated;
    Engine::Ref<Widgets::RectScroller> rectScroller;
    /// The most parts of the timer text.
    int maxTimerSlot = 3;
    Engine::Ref<Engine::SceneObject> flyerTarget;
    Engine::Ref<Header> header;

    /// The base setup, then the season subsystem and the point and gold-pass events.
    void Setup() override;
    void Enter() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    void SetupSeasonDisplay();
    void CreateSegments();
    void UpdateSegments();
    void SetTimerDisplay();
    void SetGoldenPassButtonVisibility();
    void TryExit();
    void ScrollToCurrent();

    void OnClose();
    void Close();
    void OnGoldenPassClicked();

    std::int32_t CurrentSeasonPoints() const;
    const std::vector<Engine::Ref<SeasonPassRewardSegment>>& Segments() const { return segments; }
    /// The row the last scroll went to; empty when none.
    const Engine::Ref<SeasonPassRewardSegment>& ScrollTarget() const { return scrollTarget; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

private:
    static Engine::Routine ScrollToCurrentSequence(Engine::Ref<SeasonPassState> state);
    Engine::Ref<SeasonPassRewardSegment> CurrentSegment() const;
    void ResourceUpdated(const System::UpdateResourceEvent& hook);
    void OnGoldenPassActivated(const Season::GoldPassActivatedEvent& hook);
    void RewardingCompleted(const RewardingCompletedEvent& hook);
    Season::SeasonPassSubsystem* Subsystem() const;

    std::vector<Engine::Ref<SeasonPassRewardSegment>> segments;
    std::shared_ptr<Season::SeasonData> seasonData;
    Engine::RoutineHandle scrollingRoutine;
    Engine::Ref<SeasonPassRewardSegment> scrollTarget;
    bool hasActive = false;
    std::int32_t maxReqPoints = 0;
    bool subscribed = false;
    bool rewardsSubscribed = false;
};

} // namespace Source::Ui::MainMenu
