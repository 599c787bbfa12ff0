/*
 * Forwards ad revenue, purchases and a test-device flag to the engine's attribution service. On
 * creation, an instance registers itself as the IAttributionService if none is registered yet.
 */
#include "Source/Analytics/AttributionService.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/AttributionService.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Tools/ServiceInstance.h"

namespace Source::Analytics {

void AttributionService::OnCreated() {
    Component::OnCreated();
    // A later instance leaves the registered one in place and does not ask to outlive its scene.
    if (!Tools::ServiceInstance<IAttributionService>::Exists()) {
        Tools::ServiceInstance<IAttributionService>::Install(
            std::dynamic_pointer_cast<IAttributionService>(shared_from_this()));
        Engine::SceneManager::DontDestroyOnLoad(GetSceneObject());
    }
}

void AttributionService::TestDeviceCheck() {
    if (testingDeviceEvaluator == nullptr) {
        Engine::Log::Error("Test Device information not assigned. Cannot perform test Device check.");
        return;
    }
    // The Engine:: prefix is needed, since the bare name here means this class.
    Engine::AttributionService::SetTestDevice(testingDeviceEvaluator->IsTestingDevice());
}

void AttributionService::RecordAdRevenue(const std::string& platform, const std::string& currency, double revenue,
                                         const std::string& adUnitId, const std::string& network,
                                         const std::string& placement) {
    Engine::AttributionService::RecordAdRevenue(platform, currency, revenue, adUnitId, network, placement);
}

void AttributionService::RecordPurchase(const Engine::StorePurchase& purchase) {
    // Only the product and transaction ids are passed on, not the rest of the purchase.
    Engine::AttributionService::RecordPurchase(purchase.productId, purchase.transactionId);
}

} // namespace Source::Analytics
