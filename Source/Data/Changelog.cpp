/*
 * Loads the changelog from JSON in two levels: the outer table reads the "logs" list and hands
 * each object to the entry table, which requires both a version and a changelist.
 */
#include "Source/Data/Changelog.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"

namespace Source::Data {

namespace {

const Engine::AuthoredFields<LogEntry>& EntryFields() {
    static const Engine::AuthoredFields<LogEntry> fields{
        Engine::Field("version", &LogEntry::version, {.required = true}),
        Engine::Field("changelist", &LogEntry::changelist, {.required = true}),
    };
    return fields;
}

} // namespace

const Engine::AuthoredFields<Changelog>& Changelog::Fields() {
    // Built once, on the first call, which also builds the entry table.
    static const Engine::AuthoredFields<Changelog> fields{
        Engine::ObjectsField("logs", &Changelog::logs, EntryFields()),
    };
    return fields;
}

void Changelog::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

} // namespace Source::Data
