#include "Source/Data/Changelog.h"

#include "Engine/Data/JsonReader.h"

namespace Source::Data {

void Changelog::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.ReadObjects("logs", [&](const Engine::JsonReader& entryFields, std::size_t) {
        LogEntry entry;
        entryFields.Require("version", entry.version);
        entryFields.Require("changelist", entry.changelist);
        logs.push_back(std::move(entry));
    });
}

} // namespace Source::Data
