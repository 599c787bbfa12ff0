#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// The attribution and analytics service, here a local stand-in that needs no network: every custom event, plain
/// event and ad-revenue record is kept in memory and appended as one JSON line to "analytics.jsonl" in the data
/// folder. It also answers the device's advertising identifier: none on the desktop; tests can give one (as on
/// Android) or make the query throw. The state lives as long as the engine that runs. Main thread only.
class AttributionService {
public:
    /// A named event with its arguments in order: {"event": name, "args": {...}}.
    static void SendEvent(const std::string& name, const nlohmann::ordered_json& arguments);
    /// A named event without arguments: {"event": name}.
    static void SendEvent(const std::string& name);
    /// {"adRevenue": {"platform", "currency", "revenue", "adUnit", "network", "placement"}}.
    static void RecordAdRevenue(const std::string& platform, const std::string& currency, double revenue,
                                const std::string& adUnitId, const std::string& network, const std::string& placement);
    /// {"purchase": {"productId", "transactionId"}}: a completed store purchase the shop started.
    static void RecordPurchase(const std::string& productId, const std::string& transactionId);
    /// Every record sent, oldest first.
    static const std::vector<nlohmann::ordered_json>& Records();

    /// The process-wide test-device flag.
    static bool IsTestDevice();
    static void SetTestDevice(bool testDevice);

    /// The device's advertising identifier; none on the desktop. Throws EngineError when a test asked it to.
    static std::optional<std::string> AdvertisingId();
    static void SetAdvertisingIdForTests(std::optional<std::string> id, bool queryThrows = false);
};

} // namespace Engine
