#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/FeedbackPlayer.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Actor.h"
#include "Source/AdsEvents.h"
#include "Source/Purchasing/RewardCatalog.h"
#include "Source/System/IFlightBriefing.h"
#include "Source/Tasks/DailyTaskResults.h"
#include "Source/Ui/ResourceUpdater.h"
#include "Source/Ui/Stars/FlightStarProgress.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Source::System {
class FlightGameModeBase;
}

namespace Source::Ui::PostFlight {

/// What a flight's end handed the briefing, and what it read of the flight then.
struct Debriefing {
    std::int32_t totalRouteCashReward = 0;
    std::int32_t previousPbStars = 0;
    std::int32_t starsReward = 0;
    bool landingReward = false;
    Tasks::DailyTaskResults dailyTaskResults;
    std::string outcome;     ///< "Crashed", "Sunken", "Water-landed", "Reached" or "Not reached"
    std::string arrivalCity; ///< the translated name, read before the flight moves the player
};

/// The briefing that closes a flight: the aircraft's parts, the outcome, the score, the arrival city, the cash,
/// the stars, the daily tasks and the landing bonus, as the applied result holds them; a reached flight may double
/// its cash by a rewarded ad, which its mode pays. Its next buttons go back to the main menu.
class TransportBriefingPanel : public Ovreline::Core::Actor, public System::IFlightBriefing {
public:
    static constexpr const char* MainMenuScene = "MainMenu";

    // Set by the screen's template in Content/Templates/Ui.
    Engine::Ref<Engine::Label> engineStatus;
    Engine::Ref<Engine::SceneObject> gearSlotSceneObject;
    Engine::Ref<Engine::Label> landingGearStatus;
    Engine::Ref<Engine::Label> wingFlapsStatus;
    Engine::Ref<Engine::Label> targetAirportReachedStatus;
    Engine::Ref<Engine::Label> fuelLeftStatus;
    Engine::Ref<Engine::Label> targetAirportName;
    Engine::Ref<ResourceUpdater> cashUpdater;
    Engine::Ref<Engine::SceneObject> cashIcon;
    Engine::Ref<Engine::SceneObject> taskCompletedPanel;
    Engine::Ref<Engine::Label> dailyTaskRewardText;
    Engine::Ref<Engine::Label> taskCompletedText;
    Engine::Ref<Stars::FlightStarProgress> flightStarProgress; ///< optional
    Engine::Ref<Engine::Label> currentCash;
    Engine::Ref<Engine::Label> earnedCash;
    Engine::Ref<Engine::FeedbackPlayer> earnedCashFeedback;
    Engine::Ref<Engine::SceneObject> earnedCash2xMark;
    Engine::Ref<Engine::Button> doubleRouteRewardAdButton;
    Engine::Ref<Engine::Button> routeRewardAdReplacementNextButton;
    Engine::Ref<Engine::Button> smallNextButton;
    Engine::Ref<Engine::SceneObject> adIcon;
    std::int32_t rewardMultiplier = 2;
    Engine::Ref<Engine::SceneObject> landingBonusObject; ///< optional
    Engine::Ref<Engine::Label> landingBonusRewardAmount;
    std::shared_ptr<Purchasing::RewardCatalog> rewardCatalog;

    void BeginPlay() override;
    void ShowResult(const Flight::FlightResult& result) override;
    virtual void DoDebriefing(std::int32_t totalRouteCashReward, std::int32_t previousPbStars, std::int32_t starsReward,
                              bool landingReward, const Tasks::DailyTaskResults& dailyTaskResults);
    /// The next buttons': back to the main menu.
    virtual void QuitToMap();
    void OnDoubleRouteRewardButtonClick();
    void EnableClaimTheRewardButtons();
    void DisableClaimTheRewardButtons();

    const Debriefing& LastDebriefing() const { return debriefing; }

protected:
    void OnDestroyed() override;
    /// The flight's score in whole percent, rounded half to even; 0 for a flight without a score.
    std::int32_t QualityInt() const;

    Engine::Ref<System::FlightGameModeBase> gameMode;
    std::int32_t routeCashReward = 0;
    std::optional<Engine::ScreenOrientation> orientationBeforeBriefing;

private:
    void OnDoubleCashRewardGranted(const DoubleRouteRewardAdEvent& event);
    void RegisterEvents();
    void UnregisterEvents();
    void SetupDailyTaskDisplay(const Tasks::DailyTaskResults& results);
    void SetupRewardTokens(bool landingReward);

    Debriefing debriefing;
    std::uint64_t adClick = 0;
    std::uint64_t nextClick = 0;
    std::uint64_t smallNextClick = 0;
};

} // namespace Source::Ui::PostFlight
