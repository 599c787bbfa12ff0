#pragma once

#include "Source/Saves/Data/AircraftSaveStatus.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Source::Saves::Data {

/// Saved aircraft statuses by aircraft id, in the order the ids first came in; replacing a status keeps its place.
/// The statuses are shared with the aircraft definitions, not copied.
class AircraftSaveMap {
public:
    using Entry = std::pair<std::int32_t, std::shared_ptr<Source::Saves::Data::AircraftSaveStatus>>;

    /// The status filed under `id`, or null.
    std::shared_ptr<Source::Saves::Data::AircraftSaveStatus> Find(std::int32_t id) const {
        for (const Entry& entry : entries) {
            if (entry.first == id) {
                return entry.second;
            }
        }
        return nullptr;
    }
    void Put(std::int32_t id, std::shared_ptr<Source::Saves::Data::AircraftSaveStatus> status) {
        for (Entry& entry : entries) {
            if (entry.first == id) {
                entry.second = std::move(status);
                return;
            }
        }
        entries.emplace_back(id, std::move(status));
    }
    const std::vector<Entry>& Entries() const { return entries; }
    std::size_t Count() const { return entries.size(); }

private:
    std::vector<Entry> entries;
};

} // namespace Source::Saves::Data
