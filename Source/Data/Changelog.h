#pragma once

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"

#include <string>
#include <vector>

namespace Source::Data {

struct LogEntry {
    std::string version;
    std::string changelist;
};

/// What changed in each version, authored oldest first.
class Changelog : public Engine::DataAsset {
public:
    // Read from Content/Data/Tables/Changelog.json (Fields() lists the keys).
    std::vector<LogEntry> logs;

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<Changelog>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    /// A new list, newest first; the asset's own list is left as authored.
    std::vector<LogEntry> ChangeLogs() const { return {logs.rbegin(), logs.rend()}; }
};

} // namespace Source::Data
