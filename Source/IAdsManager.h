#pragma once

namespace Source {

/// The process-wide rewarded-ad manager (Tools::ServiceInstance<IAdsManager>); the base game mode clones its
/// template when none is installed. The screens show the ads; the game modes only make sure it exists.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    /// Shows the ad of placement "InstantCash"; InstantCashRewardOnAdEvent follows once it was watched (at once,
    /// inside the call, with the no-ads offer).
    virtual void ShowInstantCashAd() = 0;
};

} // namespace Source
