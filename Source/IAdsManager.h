#pragma once

#include <cstdint>

namespace Source::Data {
class AircraftData;
}

namespace Source {

/// The process-wide rewarded-ad manager (Tools::ServiceInstance<IAdsManager>); the base game mode clones its
/// template when none is installed. The screens show the ads; the game modes only make sure it exists. Each request
/// answers later, on the main thread, with its reward event (AdsEvents.h) once the ad was watched; with the no-ads
/// offer owned the reward comes at once.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    /// Placement "SkipAircraftRepairTime"; answers with RepairAircraftAdsEvent for `aircraft`.
    virtual void SkipRepairAircraft(Data::AircraftData& aircraft) = 0;
    /// Placement "TestFlightFor " + the vehicle name; answers with TestFlightTicketForAdEvent.
    virtual void ShowTestFlightTicketRewardAd(Data::AircraftData& aircraft) = 0;
    /// Placement "RefuelAircraft"; answers with RefuelAircraftAdEvent.
    virtual void RefuelForAds() = 0;
    /// The briefing's offer to pay the route's cash once more; answers with DoubleRouteRewardAdEvent.
    virtual void ShowDoubleRouteRewardAd() = 0;

    /// Shows the ad of placement "InstantCash"; InstantCashRewardOnAdEvent follows once it was watched (at once,
    /// inside the call, with the no-ads offer).
    virtual void ShowInstantCashAd() = 0;
    /// Placement "CrateForAd"; answers with RewardCrateForAdEvent.
    virtual void ShowAdForCrate() = 0;
    /// Placement "ShuffleSingleDailyTask"; answers with RefreshTaskAdEvent carrying `taskIndex`.
    virtual void ShuffleSingleTask(std::int32_t taskIndex) = 0;
    /// Raises ChangeAirlineNameAdEvent at once, without an ad, whatever the player owns.
    virtual void ChangeAirlineNameForAds() = 0;
};

} // namespace Source
