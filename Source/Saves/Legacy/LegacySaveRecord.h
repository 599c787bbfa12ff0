#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Source::Saves::Legacy {

/// The one record the game's first releases kept all progress in ("Vorn_savefile.dat"), with the values a new
/// record has. Dates are packed as Engine::DateTime::ToBinary packs them. The per-aircraft lists are indexed by
/// aircraft id - 1; `datesOfCrashes` gives the number of aircraft.
struct LegacySaveRecord {
    float milesTraveled = 0;
    std::optional<std::string> airlineName;
    std::optional<std::string> currentLocation;
    std::int32_t successfulFlights = 0;
    std::int32_t waterLands = 0;
    std::optional<std::string> currentMap;
    std::int32_t tokens = 50;
    std::int32_t day = 0;
    bool dayTime = false;
    bool nightTime = true;
    std::vector<std::int64_t> datesOfCrashes;
    std::int64_t dateOfLastDailyMission = 0;
    std::vector<bool> gearFails;
    std::vector<bool> flapFails;
    std::vector<bool> engineFails;
    std::vector<bool> unlockedAircraft;
    std::vector<bool> unlockedMaps;
    std::vector<bool> unlockedUpgrades;
    std::vector<std::string> locationsInCountries;
    std::vector<bool> generateDailyMission;
    std::vector<bool> giftOpened;
    std::vector<std::string> locationsDailyMissions;
    std::vector<float> currentFuel;
    std::int32_t stars = 0;
    std::int64_t dateOfLastTaskReset = 0;
    std::optional<std::string> taskTags[3];
    bool tasksCompleted[3] = {false, false, false};
    std::int32_t currStageTasks[3] = {0, 0, 0};
    bool reviewed = false;
    bool boughtGigaBundle = false;
    bool boughtMegaBundle = false;
};

/// A legacy file that is not the record: its message says what and at which byte.
class LegacyRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the legacy file's bytes: the binary object serialisation of the record's one class, as that format's
/// published record layout gives it. Only this layout is read - the class record with its 37 members of the
/// expected names and types, primitive values, strings, single-dimension arrays of primitives or strings, and
/// the platform's generic list wrapping such an array - and every length and count is checked against the bytes
/// left. Anything else (another class, another member, a nested object) throws LegacyRecordError: nothing is
/// ever made from the type names the file holds.
LegacySaveRecord ReadLegacySaveRecord(std::span<const std::uint8_t> bytes);

} // namespace Source::Saves::Legacy
