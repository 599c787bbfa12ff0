/*
 * Carries a rewarded ad from a screen's request to its reward event. With the no-ads offer owned,
 * a request goes straight to Trigger; otherwise it is kept in `pending` while the ad is shown. The
 * service's callbacks drive the load flags and the retry time, and a reward travels through the
 * locked inbox to OnFrame, which runs GrantAdReward. Payloads such as the task index are set
 * before Request, since Trigger may read them within that call. Preloading needs OnCreated,
 * OnStarted and the service's initialisation callback to have run, in that order.
 */
#include "Source/Ads/AdsManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/AdService.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/World.h"
#include "Source/AdsEvents.h"
#include "Source/Analytics/IAttributionService.h"
#include "Source/System/BaseGameMode.h"
#include "Source/System/IAudioManager.h"
#include "Source/Tools/ServiceInstance.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Source::Ads {

using Engine::AdService;
using Engine::Log;

namespace {

// AdUnitId returns a reference, so its fallback must outlive the call; a temporary would dangle.
const std::string NoAdUnit;

} // namespace

// The exponent stops at 6: failure 1 waits 2 s, failure 3 waits 8 s, and failures 6, 7 and 50 wait
// 64 s alike. Without the cap a long outage would keep doubling the wait.
double AdsManager::RetryDelaySeconds(std::int32_t failures) {
    return std::pow(2.0, std::min(6, failures));
}

std::optional<double> AdsManager::SecondsUntilRetry() const {
    if (!retryAtRealSeconds) {
        return std::nullopt;
    }
    // A retry that is due keeps its past time until OnFrame takes it, so the difference can be
    // negative; it is then given as 0.
    return std::max(0.0, *retryAtRealSeconds - Engine::Time::RealTime());
}

const std::string& AdsManager::AdUnitId() const {
    return settings ? settings->adUnitId : NoAdUnit;
}

// The first manager created takes the IAdsManager slot; a later one finds it filled and leaves
// isInstance false, which OnStarted tests.
void AdsManager::OnCreated() {
    Component::OnCreated();
    if (!Tools::ServiceInstance<IAdsManager>::Exists()) {
        Tools::ServiceInstance<IAdsManager>::Install(std::dynamic_pointer_cast<IAdsManager>(shared_from_this()));
        isInstance = true;
        // Keeps the manager through scene loads, so that a pending request and the load state
        // outlast a change of scene.
        Engine::SceneManager::DontDestroyOnLoad(GetSceneObject());
    }
}

void AdsManager::OnStarted() {
    Component::OnStarted();
    // A second manager stays inert.
    if (!isInstance) {
        return;
    }
    if (!settings) {
        Log::Error("AdsManager has no ad settings (Content/Data/Services/Ads.json): no ads are shown");
        return;
    }
    // The callback may come after this manager is gone, so it holds a Ref and tests it before use.
    const Engine::Ref<AdsManager> self(*this);
    AdService::SetSdkKey(settings->sdkKey);
    AdService::SetDataProcessingOptions({});
    // The first preload waits for this callback, because LoadNewRewardedAd refuses while
    // adsInitialised is false.
    AdService::Initialize([self] {
        if (self) {
            self->InitializeRewardedAds();
        }
    });
#ifndef NDEBUG
    AdService::ShowMediationDebugger();
#endif
}

void AdsManager::InitializeRewardedAds() {
    adsInitialised = true;
    rewardedAdLoaded = false;
    const Engine::Ref<AdsManager> self(*this);
    // Adapts a member function without parameters to the service's callback: the string argument
    // is dropped, and nothing happens once the manager is gone.
    const auto onMain = [self](void (AdsManager::*method)()) {
        return [self, method](const std::string&) {
            if (self) {
                ((*self).*method)();
            }
        };
    };
    // The same for the two failure callbacks, passing on their second string, the error text.
    const auto onMainWithError = [self](void (AdsManager::*method)(const std::string&)) {
        return [self, method](const std::string&, const std::string& error) {
            if (self) {
                ((*self).*method)(error);
            }
        };
    };
    AdService::Callbacks callbacks;
    callbacks.loaded = onMain(&AdsManager::OnRewardedAdLoaded);
    callbacks.loadFailed = onMainWithError(&AdsManager::OnRewardedAdLoadFailed);
    callbacks.displayed = onMain(&AdsManager::OnRewardedAdDisplayed);
    callbacks.clicked = [](const std::string&) { Log::Info("Reward Ad Clicked"); };
    callbacks.revenuePaid = [self](const std::string&, double revenue, const std::string& network,
                                   const std::string& placement) {
        if (self) {
            self->OnRewardedAdRevenuePaid(revenue, network, placement);
        }
    };
    callbacks.hidden = onMain(&AdsManager::OnRewardedAdHidden);
    callbacks.displayFailed = onMainWithError(&AdsManager::OnRewardedAdFailedToDisplay);
    // The one callback that may come from another thread: it touches nothing but the inbox.
    callbacks.receivedReward = [inbox = inbox](const std::string&) {
        std::lock_guard hold(inbox->lock);
        // Counted as well as queued: OnRewardedAdHidden may run before OnFrame has taken the
        // grant, and the count tells it that a reward came. Both change under one lock, so neither
        // is seen without the other.
        ++inbox->rewardsReceived;
        inbox->mainThreadActionQueue.emplace_back([](AdsManager& manager) {
            Log::Info("Reward Ad Received Reward");
            manager.GrantAdReward();
        });
    };
    // Installed before the first load, so that its outcome is heard; otherwise adIsLoading would
    // stay true and block later preloads.
    AdService::SetCallbacks(std::move(callbacks));
    LoadNewRewardedAd();
}

void AdsManager::LoadNewRewardedAd() {
    if (!adsInitialised) {
        Log::Warning("Attempt to load a rewarded ad but ad provider is not initialised yet!");
        return;
    }
    // The service is asked as well as the flag, since an ad may be ready that the flag does not
    // show; the flag is then brought into line.
    if (rewardedAdLoaded || AdService::IsReady(AdUnitId())) {
        rewardedAdLoaded = true;
        Log::Warning("Attempt to load a rewarded ad but there already is one loaded and waiting.");
        return;
    }
    // After a rewarded ad both OnRewardedAdHidden and GrantAdReward ask for a preload; while the
    // first request runs, the second ends here.
    if (adIsLoading) {
        Log::Warning("Attempt to load a new ad while a request is already processing.");
        return;
    }
    Log::Info("Pre-Loading new rewarded ad.");
    adIsLoading = true;
    AdService::Load(AdUnitId());
}

void AdsManager::OnRewardedAdLoaded() {
    Log::Info("Reward Ad Loaded");
    // A success restarts the back-off: the next failure waits 2 s again, even after a run that had
    // reached 64 s.
    retryAttempt = 0;
    rewardedAdLoaded = true;
    adIsLoading = false;
    retryAtRealSeconds.reset();
}

void AdsManager::OnRewardedAdLoadFailed(const std::string& error) {
    // Raised before the delay is computed, so the first failure gives 2 s, not 1 s.
    ++retryAttempt;
    const double delay = RetryDelaySeconds(retryAttempt);
    Log::Warning("Rewarded ad failed to load:\n" + error);
    Log::Info(fmt::format("Retrying the rewarded ad's load in {} s", delay));
    // Cleared here, or the retry would be turned away as a request already in progress.
    adIsLoading = false;
    // Real time: a panel that holds the game at time scale 0 does not hold the retry.
    retryAtRealSeconds = Engine::Time::RealTime() + delay;
}

void AdsManager::OnRewardedAdDisplayed() {
    Log::Info("Reward Ad Displayed");
    // The shown ad is used up: the next preload must load again.
    rewardedAdLoaded = false;
    // Notes the count for OnRewardedAdHidden: with 3 here, a reward for this ad makes it 4, and
    // the difference shows that the ad paid.
    std::lock_guard hold(inbox->lock);
    rewardsWhenDisplayed = inbox->rewardsReceived;
}

void AdsManager::OnRewardedAdFailedToDisplay(const std::string& error) {
    Log::Warning("Rewarded ad failed to display: " + error);
    rewardedAdLoaded = false;
    Forget();
    LoadNewRewardedAd();
}

void AdsManager::OnRewardedAdHidden() {
    bool rewarded = false;
    {
        std::lock_guard hold(inbox->lock);
        // The count is compared, not the queue, because OnFrame may already have taken the grant
        // out.
        rewarded = inbox->rewardsReceived != rewardsWhenDisplayed;
    }
    // After a reward `pending` is left alone: the grant may still be queued, and GrantAdReward
    // clears it once paid.
    if (!rewarded) {
        Log::Info("Rewarded ad closed without a reward: nothing is paid");
        Forget();
    }
    LoadNewRewardedAd();
}

void AdsManager::OnRewardedAdRevenuePaid(double revenue, const std::string& network, const std::string& placement) {
    if (auto attribution = Tools::ServiceInstance<Analytics::IAttributionService>::Get()) {
        attribution->RecordAdRevenue("Local", "USD", revenue, AdUnitId(), network, placement);
    }
    Log::Info("Paid the reward-user level");
}

void AdsManager::OnFrame() {
    // Stands ahead of the queue, because an empty inbox returns early and would otherwise hold up
    // retries. The time is cleared before the load, so that a failure reported within that call
    // can set the next one.
    if (retryAtRealSeconds && Engine::Time::RealTime() >= *retryAtRealSeconds) {
        retryAtRealSeconds.reset();
        LoadNewRewardedAd();
    }
    std::function<void(AdsManager&)> action;
    {
        std::lock_guard hold(inbox->lock);
        if (inbox->mainThreadActionQueue.empty()) {
            return;
        }
        // Moved out under the lock but run after it is released: a grant raises events and starts
        // a load, and a callback arriving within it may need this same non-recursive mutex.
        action = std::move(inbox->mainThreadActionQueue.front());
        inbox->mainThreadActionQueue.pop_front();
    }
    if (action) {
        action(*this);
    }
}

void AdsManager::GrantAdReward() {
    Log::Info("Rewarded Ad Completed");
    // Read when the grant runs, not when the reward arrived. With None no event is raised, but the
    // next ad is still preloaded.
    const Placement paid = pending;
    if (paid != Placement::None) {
        Trigger(paid);
    }
    // Must follow Trigger, which still reads the task index and the scheduled aircraft.
    Forget();
    rewardedAdLoaded = false;
    LoadNewRewardedAd();
}

void AdsManager::Forget() {
    pending = Placement::None;
    shuffleTaskIndex = -1;
    aircraftScheduledForRepair = {};
}

bool AdsManager::IsNoAdsOfferBought() {
    // During a scene load there is no game mode: nothing is owned then.
    const auto instance = Ovreline::Core::GameInstance::GetInstance();
    const auto world = instance ? instance->GetWorld() : Engine::Ref<Ovreline::Core::World>();
    const auto mode = world ? world->GetGameMode<System::BaseGameMode>() : Engine::Ref<System::BaseGameMode>();
    return mode && mode->HasAdsFreeOffer();
}

// Expects the placement's payload to be set already. With the offer owned, the event is raised
// before this returns and `pending` keeps its old value; otherwise `pending` is set before the
// show, so that the reward finds it.
void AdsManager::Request(Placement placement, const std::string& placementName) {
    if (IsNoAdsOfferBought()) {
        Trigger(placement);
        return;
    }
    pending = placement;
    ShowRewardedAd(placementName);
}

void AdsManager::ShowRewardedAd(const std::string& placementName) {
    // Asks the service itself, not rewardedAdLoaded, which only mirrors what has been reported so
    // far.
    if (AdService::IsReady(AdUnitId())) {
        AdService::Show(AdUnitId(), placementName);
        return;
    }
    // Nothing to show: this request is over, and a later ad must not pay it.
    Log::Info(fmt::format("No rewarded ad is ready for \"{}\"; loading one", placementName));
    Forget();
    AdService::Load(AdUnitId());
}

void AdsManager::SkipRepairAircraft(Data::AircraftData& aircraft) {
    // Set before Request, which may hand it to the event at once, or forget it when no ad is
    // ready.
    aircraftScheduledForRepair = Engine::Ref<Data::AircraftData>(aircraft);
    Request(Placement::SkipAircraftRepair, "SkipAircraftRepairTime");
    if (auto audio = Tools::ServiceInstance<System::IAudioManager>::Get()) {
        audio->ButtonClickSound();
    }
}

void AdsManager::ShowTestFlightTicketRewardAd(Data::AircraftData& aircraft) {
    // The aircraft only lends its name to the placement string; the event carries no aircraft.
    Request(Placement::TestFlightTicket, "TestFlightFor " + aircraft.vehicleName);
}

void AdsManager::RefuelForAds() {
    Request(Placement::Refuel, "RefuelAircraft");
}

void AdsManager::ShowDoubleRouteRewardAd() {
    Request(Placement::DoubleRouteReward, "DoubleRouteReward");
}

void AdsManager::ShowInstantCashAd() {
    Request(Placement::InstantCash, "InstantCash");
}

void AdsManager::ShowAdForCrate() {
    Request(Placement::Crate, "CrateForAd");
}

void AdsManager::ShuffleSingleTask(std::int32_t taskIndex) {
    shuffleTaskIndex = taskIndex;
    Request(Placement::ShuffleDailyTask, "ShuffleSingleDailyTask");
}

// Bypasses Request: the event is raised directly and a pending ad request stays as it was.
void AdsManager::ChangeAirlineNameForAds() {
    Log::Info("AirlineName Change Called Successfully");
    ChangeAirlineNameAdEvent().Call();
}

void AdsManager::Trigger(Placement placement) {
    switch (placement) {
    case Placement::SkipAircraftRepair: {
        Log::Info("Skip Repair Wait");
        // Taken into a local and cleared before the event, so that no aircraft stays scheduled on
        // the no-ads path, where Forget is not called.
        const Engine::Ref<Data::AircraftData> aircraft = aircraftScheduledForRepair;
        aircraftScheduledForRepair = {};
        RepairAircraftAdsEvent(aircraft).Call();
        break;
    }
    case Placement::Refuel:
        Log::Info("Refuel Should Happen Successfully");
        RefuelAircraftAdEvent().Call();
        break;
    case Placement::Crate:
        Log::Info("RewardedVideoAd displayed Successfully");
        RewardCrateForAdEvent().Call();
        break;
    case Placement::UnlockAircraft3:
        Log::Info("Aircraft 3 should be Unlocked");
        UnlockAircraftOnAdEvent().Call();
        break;
    case Placement::ShuffleDailyTask:
        Log::Info("Task 1 should be refreshed");
        RefreshTaskAdEvent(shuffleTaskIndex).Call();
        break;
    case Placement::InstantCash:
        Log::Info("Rewarded Instant Cash Reward");
        InstantCashRewardOnAdEvent().Call();
        break;
    case Placement::DoubleRouteReward:
        Log::Info("DoubleRouteReward should be rewarded");
        DoubleRouteRewardAdEvent().Call();
        break;
    case Placement::TestFlightTicket:
        Log::Info("Test Flight Ticket rewarded Successfully");
        TestFlightTicketForAdEvent().Call();
        break;
    case Placement::None:
        break;
    }
}

} // namespace Source::Ads
