#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Source/Ads/AdsSettings.h"
#include "Source/Data/AircraftData.h"
#include "Source/IAdsManager.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Source::Ads {

/// The process-wide owner of everything that touches the ad service (Engine::AdService): it initialises it, keeps
/// one rewarded ad preloaded, shows it under a placement when a screen asks, and once the service reports the
/// reward raises the placement's one event (AdsEvents.h). The reward callback only queues the grant; the grant
/// runs on the main thread, at most one a frame. With the no-ads bonus owned a request raises its event at once,
/// inside the call. Ad revenue goes to the attribution service.
///
/// One request is pending at a time, with its payload: each request replaces it, and it is forgotten when its ad
/// ends without a reward, cannot be shown, or was not ready, so that a later ad pays only what it was shown for.
/// A failed load is retried after 2, 4, ... 64 seconds of real time (a pause of the game does not hold it).
class AdsManager : public Engine::Component, public IAdsManager {
public:
    /// The placements, in the order a grant looks for them.
    enum class Placement {
        None,
        SkipAircraftRepair,
        Refuel,
        Crate,
        UnlockAircraft3,
        ShuffleDailyTask,
        InstantCash,
        DoubleRouteReward,
        TestFlightTicket
    };

    /// Set by its template (Content/Templates/GameModeTemplates.cpp); without it the manager stays idle.
    std::shared_ptr<AdsSettings> settings;

    void SkipRepairAircraft(Data::AircraftData& aircraft) override;
    void ShowTestFlightTicketRewardAd(Data::AircraftData& aircraft) override;
    void RefuelForAds() override;
    void ShowDoubleRouteRewardAd() override;
    void ShowInstantCashAd() override;
    void ShowAdForCrate() override;
    void ShuffleSingleTask(std::int32_t taskIndex) override;
    void ChangeAirlineNameForAds() override;

    void OnCreated() override;
    void OnStarted() override;
    /// The pump: one queued grant a frame, and a load retry when its back-off has passed.
    void OnFrame() override;

    // What the manager believes of the service, for the screens' checks and for tests.
    bool AdsInitialised() const { return adsInitialised; }
    bool RewardedAdLoaded() const { return rewardedAdLoaded; }
    bool AdIsLoading() const { return adIsLoading; }
    std::int32_t RetryAttempt() const { return retryAttempt; }
    Placement PendingPlacement() const { return pending; }
    std::int32_t ShuffleTaskIndex() const { return shuffleTaskIndex; }
    /// Real seconds until the next load retry; none while no retry waits.
    std::optional<double> SecondsUntilRetry() const;
    /// 2^min(6, failures) seconds.
    static double RetryDelaySeconds(std::int32_t failures);

private:
    static bool IsNoAdsOfferBought();
    void Request(Placement placement, const std::string& placementName);
    void ShowRewardedAd(const std::string& placementName);
    void InitializeRewardedAds();
    void LoadNewRewardedAd();
    void GrantAdReward();
    /// The placement's event, through its Trigger operation.
    void Trigger(Placement placement);
    void Forget();

    void OnRewardedAdLoaded();
    void OnRewardedAdLoadFailed(const std::string& error);
    void OnRewardedAdDisplayed();
    void OnRewardedAdFailedToDisplay(const std::string& error);
    void OnRewardedAdHidden();
    void OnRewardedAdReceivedReward();
    void OnRewardedAdRevenuePaid(double revenue, const std::string& network, const std::string& placement);

    const std::string& AdUnitId() const;

    Placement pending = Placement::None;
    Engine::Ref<Data::AircraftData> aircraftScheduledForRepair;
    std::int32_t shuffleTaskIndex = 0;
    std::int32_t retryAttempt = 0;
    bool adsInitialised = false;
    bool rewardedAdLoaded = false;
    bool adIsLoading = false;
    std::optional<double> retryAtRealSeconds;
    bool isInstance = false;

    /// What the reward callback hands over, from whichever thread it comes: held by the callback too, so that a
    /// late reward finds it even when the manager is gone.
    struct Inbox {
        std::mutex lock;
        std::deque<std::function<void(AdsManager&)>> mainThreadActionQueue;
        std::int32_t rewardsReceived = 0;
    };
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    std::int32_t rewardsWhenDisplayed = 0;
};

} // namespace Source::Ads
