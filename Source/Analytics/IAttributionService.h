#pragma once

#include "Engine/Device/Store.h"

#include <string>

namespace Source::Analytics {

/// The process-wide attribution service that analytics reports go to (Tools::ServiceInstance<IAttributionService>);
/// the base game mode clones its template when none is installed.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    /// Sets the process-wide test-device flag from the service's test-device list.
    virtual void TestDeviceCheck() = 0;
    /// One paid ad: the mediation platform, the currency code, the revenue and where it came from.
    virtual void RecordAdRevenue(const std::string& platform, const std::string& currency, double revenue,
                                 const std::string& adUnitId, const std::string& network,
                                 const std::string& placement) = 0;
    /// A completed store purchase that the shop started, as the store recorded it.
    virtual void RecordPurchase(const Engine::StorePurchase& purchase) = 0;
};

} // namespace Source::Analytics
