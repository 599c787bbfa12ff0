#pragma once

#include "Ovreline/Tools/Events/Event.h"

namespace Source {

/// The process-wide rewarded-ad manager (Tools::ServiceInstance<IAdsManager>); the base game mode clones its
/// template when none is installed. The screens show the ads; the game modes only make sure it exists. A shown
/// ad that was watched answers with its reward event on the main thread; with the no-ads offer owned the event
/// comes at once. An ad that is not ready shows nothing and answers nothing.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    /// The briefing's offer to pay the route's cash once more; answers DoubleRouteRewardAdEvent.
    virtual void ShowDoubleRouteRewardAd() {}
    /// A full tank (placement "RefuelAircraft"); answers RefuelAircraftAdEvent.
    virtual void RefuelForAds() {}
};

/// The double-route-reward ad was watched.
class DoubleRouteRewardAdEvent : public Ovreline::Tools::Events::Event<DoubleRouteRewardAdEvent> {};

/// The refuel ad was watched.
class RefuelAircraftAdEvent : public Ovreline::Tools::Events::Event<RefuelAircraftAdEvent> {};

} // namespace Source
