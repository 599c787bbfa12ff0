/*
 * Turns each analytics call into one small JSON object and passes it to Append, which writes it as
 * a line to the data folder's file and keeps it for Records. The test-device flag and the
 * advertising identifier are plain settings beside the records, all in one state per running
 * engine. The file is only appended to, so it can hold lines from earlier runs that Records does
 * not have.
 */
#include "Engine/Device/AttributionService.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Loop/Runtime.h"

#include <fmt/format.h>
#include <fstream>

namespace Engine {

namespace {

struct AttributionState : IRuntimeState {
    std::vector<nlohmann::ordered_json> records;
    bool testDevice = false;
    std::optional<std::string> advertisingId;
    bool idQueryThrows = false;
};

AttributionState& State() {
    return Runtime::Current().StateOf<AttributionState>();
}

// SendEvent("start") gives the line {"event":"start"}. Texts must be valid UTF-8: dump throws
// otherwise, before a line is written or a record kept.
void Append(nlohmann::ordered_json record) {
    const std::filesystem::path file = DataFolder::Path() / "analytics.jsonl";
    std::ofstream out(file, std::ios::app);
    out << record.dump() << '\n';
    // Buffered output can fail as late as the flush, so the stream is checked only after it.
    out.flush();
    if (!out) {
        Log::Warning(fmt::format("analytics stand-in: cannot append to {}", file.string()));
    }
    // Kept even when the file could not be written, and moved last because dump needs the record
    // first.
    State().records.push_back(std::move(record));
}

} // namespace

void AttributionService::SendEvent(const std::string& name, const nlohmann::ordered_json& arguments) {
    Append({{"event", name}, {"args", arguments}});
}

void AttributionService::SendEvent(const std::string& name) {
    Append({{"event", name}});
}

void AttributionService::RecordAdRevenue(const std::string& platform, const std::string& currency, double revenue,
                                         const std::string& adUnitId, const std::string& network,
                                         const std::string& placement) {
    Append({{"adRevenue",
             {{"platform", platform},
              {"currency", currency},
              {"revenue", revenue},
              {"adUnit", adUnitId},
              {"network", network},
              {"placement", placement}}}});
}

void AttributionService::RecordPurchase(const std::string& productId, const std::string& transactionId) {
    Append({{"purchase", {{"productId", productId}, {"transactionId", transactionId}}}});
}

const std::vector<nlohmann::ordered_json>& AttributionService::Records() {
    return State().records;
}

bool AttributionService::IsTestDevice() {
    return State().testDevice;
}

void AttributionService::SetTestDevice(bool testDevice) {
    State().testDevice = testDevice;
}

std::optional<std::string> AttributionService::AdvertisingId() {
    const AttributionState& state = State();
    if (state.idQueryThrows) {
        throw EngineError("the advertising-id service is not available");
    }
    return state.advertisingId;
}

// Both settings are replaced together, so a call with just an identifier also ends an earlier
// queryThrows.
void AttributionService::SetAdvertisingIdForTests(std::optional<std::string> id, bool queryThrows) {
    State().advertisingId = std::move(id);
    State().idQueryThrows = queryThrows;
}

} // namespace Engine
