#pragma once

#include "Engine/Scene/Component.h"
#include "Source/Analytics/IAttributionService.h"
#include "Source/Analytics/TestingDeviceEvaluator.h"

#include <memory>

namespace Source::Analytics {

/// The game's side of the attribution service (Engine::AttributionService): the process-wide object that holds the
/// test-device list and records ad revenue. The first one made installs itself and survives scene loads.
class AttributionService : public Engine::Component, public IAttributionService {
public:
    /// Set by its template; without one the test-device check logs an error and keeps the flag.
    std::shared_ptr<TestingDeviceEvaluator> testingDeviceEvaluator;

    void TestDeviceCheck() override;
    void RecordAdRevenue(const std::string& platform, const std::string& currency, double revenue,
                         const std::string& adUnitId, const std::string& network,
                         const std::string& placement) override;
    void RecordPurchase(const Engine::StorePurchase& purchase) override;

    void OnCreated() override;
};

} // namespace Source::Analytics
