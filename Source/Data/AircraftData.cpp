/*
 * Answers what an aircraft can do, costs and waits for, by combining its authored fields with its
 * saved state. Read fills the authored part, and SetSavedState must have run before fuel, levels,
 * parts or dates are asked for, since those go straight to the saved status. Level-dependent
 * values pass through EntryClamped, which keeps the table index valid whatever level was saved.
 * LevelUp changes the saved state in a fixed order, and the waiting times are worked out from
 * stored dates at each call, so no timer runs here.
 */
#include "Source/Data/AircraftData.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Scene/TemplateLibrary.h"

#include <algorithm>
#include <limits>

namespace Source::Data {

namespace {

// Level and part sums are done in 64 bits and narrowed here, so 2147483647 + 1 stays at 2147483647
// instead of overflowing.
std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

/// (date + span) − now, in ticks; dates and authored spans are far inside the 64-bit range, so nothing overflows.
Engine::TimeSpan Remaining(Engine::DateTime date, Engine::TimeSpan span) {
    // With a date of 12:00 and a span of 600 s, the result is +6 min at 12:04 and −2 min at 12:12.
    return Engine::TimeSpan(date.Ticks() + span.Ticks() - Engine::DateTime::Now().Ticks());
}

} // namespace

namespace {

// Built once, on the first call, and nested under "progression" in the aircraft's own table. Parts
// and cash may not be negative; the bonuses and maluses have no lower bound.
const Engine::AuthoredFields<LevellingProgression>& ProgressionFields() {
    using Level = LevellingProgression;
    static const Engine::AuthoredFields<Level> fields{
        Engine::Field("requiredParts", &Level::requiredParts, {.required = true, .min = 0}),
        Engine::Field("cashCost", &Level::cashCost, {.required = true, .min = 0}),
        Engine::Field("fuelBonus", &Level::fuelBonus, {.required = true, .unit = "l"}),
        Engine::Field("mechanicalFailMalus", &Level::mechanicalFailMalus, {.required = true}),
        Engine::Field("transportQualityPenaltyMalus", &Level::transportQualityPenaltyMalus, {.required = true}),
        Engine::Field("collectionPower", &Level::collectionPower, {.required = true}),
        Engine::Field("cashBonus", &Level::cashBonus, {.required = true}),
    };
    return fields;
}

} // namespace

// The quoted names are the keys in the authored JSON, so renaming one here means changing the
// content files as well.
const Engine::AuthoredFields<AircraftData>& AircraftData::Fields() {
    static const Engine::AuthoredFields<AircraftData> fields{
        Engine::Field("aircraftTemplate", &AircraftData::aircraftTemplate),
        Engine::Field("id", &AircraftData::id, {.required = true, .min = 1}),
        Engine::Field("sortPriority", &AircraftData::sortPriority),
        Engine::Field("allPartsSprite", &AircraftData::allPartsSprite),
        Engine::Field("threeQuarterViewSprite", &AircraftData::threeQuarterViewSprite),
        Engine::Field("vehicleName", &AircraftData::vehicleName, {.required = true}),
        Engine::Field("transportType", &AircraftData::transportType),
        Engine::Field("cargoAmount", &AircraftData::cargoAmount, {.min = 0}),
        Engine::Field("driveType", &AircraftData::driveType),
        Engine::Field("rarity", &AircraftData::rarity),
        Engine::Field("timeToRepair", &AircraftData::timeToRepair, {.unit = "s", .min = 0}),
        Engine::Field("testFlightTicketInterval", &AircraftData::testFlightTicketInterval, {.unit = "h", .min = 0}),
        Engine::Field("startUnlocked", &AircraftData::startUnlocked),
        Engine::ObjectsField("progression", &AircraftData::progression, ProgressionFields()),
        Engine::Field("requireBlueprint", &AircraftData::requireBlueprint),
        Engine::Field("isSeasonPassBasedAircraft", &AircraftData::isSeasonPassBasedAircraft),
        Engine::Field("productId", &AircraftData::productId),
    };
    return fields;
}

void AircraftData::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

const Engine::Template* AircraftData::SpawnTemplate() const {
    return aircraftTemplate ? Engine::TemplateLibrary::Find(aircraftTemplate->GetName()) : nullptr;
}

float AircraftData::MaxSpeed() const {
    return aircraftTemplate ? aircraftTemplate->limits.maximumAirSpeed : 0.0f;
}

float AircraftData::MaxAltitude() const {
    return aircraftTemplate ? aircraftTemplate->limits.maximumAltitude : 0.0f;
}

// The bonus is added even without a template. A 200 l tank with a 50 l bonus at the current level
// gives 250 l.
float AircraftData::MaxFuelCapacity() const {
    return (aircraftTemplate ? aircraftTemplate->fuelCapacity : 0.0f) + FuelCapacityBonus();
}

void AircraftData::SetSavedState(std::shared_ptr<Saves::Data::AircraftSaveStatus> state) {
    savedState.Set(std::move(state), "aircraft '" + vehicleName + "'");
}

// The limit applies on reading only and the stored litres stay as they are: 260 stored reads as
// 250 while the capacity is 250, and as 260 once a level raises it to 300.
float AircraftData::CurrentFuel() const {
    return std::min(savedState->currentFuel, MaxFuelCapacity());
}

// The empty case must return first, because MaxLevel is then −1 and std::clamp is undefined when
// its low bound exceeds its high one. With four entries, level 6 reads entry 3 and level −1 reads
// entry 0.
LevellingProgression AircraftData::EntryClamped(std::int64_t level) const {
    if (progression.empty()) {
        return {};
    }
    return progression[static_cast<std::size_t>(std::clamp<std::int64_t>(level, 0, MaxLevel()))];
}

LevellingProgression AircraftData::CurrentProgressionData() const {
    return EntryClamped(CurrentLevel());
}

LevellingProgression AircraftData::NextProgressionData() const {
    // Widened before adding, so the largest saved level cannot overflow. At the top level this
    // yields the same entry as CurrentProgressionData.
    return EntryClamped(std::int64_t{CurrentLevel()} + 1);
}

// The price of a step is held by the entry being left: going from level 1 to level 2 costs what
// entry 1 says. CashCost follows the same rule.
std::int32_t AircraftData::NextLevelRequiredParts() const {
    return requireBlueprint ? CurrentProgressionData().requiredParts : 0;
}

std::int32_t AircraftData::CashCost() const {
    return requireBlueprint ? CurrentProgressionData().cashCost : 0;
}

// Differs from CanBeUpgraded only in the level test, so the two are never true together. Both look
// at parts alone; cash has to be checked by the caller.
bool AircraftData::CanBeUnlocked() const {
    return !FullyLevelled() && OwnedParts() >= NextLevelRequiredParts() && CurrentLevel() <= 0;
}

bool AircraftData::CanBeUpgraded() const {
    return !FullyLevelled() && OwnedParts() >= NextLevelRequiredParts() && CurrentLevel() > 0;
}

std::int32_t AircraftData::GetCollectionPowerProgressSum() const {
    if (!UnlockedAircraft()) {
        return 0;
    }
    std::int64_t sum = 0;
    // The sum includes the current level: powers of 10, 20 and 30 at level 1 give 30. For an empty
    // table the last index is −1 and the loop does not run.
    const std::int64_t last = std::min<std::int64_t>(CurrentLevel(), MaxLevel());
    for (std::int64_t level = 0; level <= last; ++level) {
        sum += progression[static_cast<std::size_t>(level)].collectionPower;
    }
    return ClampToInt32(sum);
}

void AircraftData::LevelUp(bool deductParts) {
    if (!UnlockedAircraft()) {
        SetUnlockedAircraft(true);
    }
    // Parts must be taken before the level rises, because the deduction reads the current level's
    // entry. Afterwards it would charge the price of the following step.
    if (deductParts) {
        DeductValuesOnLevelUp();
    }
    SetCurrentLevel(ClampToInt32(std::int64_t{CurrentLevel()} + 1));
}

void AircraftData::DeductValuesOnLevelUp() {
    if (OwnedParts() >= 1) {
        const std::int64_t asked = requireBlueprint ? CurrentProgressionData().requiredParts : 0;
        SetOwnedParts(ClampToInt32(std::int64_t{OwnedParts()} - asked));
    }
    // Owning 5 parts when 8 are asked leaves −3, which is raised to 0 here. The shortfall does not
    // stop the level-up, so callers check CanBeUnlocked or CanBeUpgraded first.
    if (OwnedParts() < 0) {
        SetOwnedParts(0);
    }
}

// Only the upper end is limited.
void AircraftData::SetCurrentLevel(std::int32_t level) {
    savedState->currentLevel = std::min(level, MaxLevel());
}

bool AircraftData::NeedsRepair() const {
    // The comparison is strict, so the aircraft counts as repaired at the very moment the wait
    // reaches zero.
    return Remaining(DateOfCrash(), Engine::TimeSpan::FromSeconds(timeToRepair)) > Engine::TimeSpan::Zero();
}

Engine::TimeSpan AircraftData::TestFlightWaitTime() const {
    // With an interval of 24 h and a last flight 20 h ago this gives +4 h. The ticket becomes
    // available only once the value is below zero.
    return Remaining(DateOfLastTestFlight(), Engine::TimeSpan::FromHours(testFlightTicketInterval));
}

} // namespace Source::Data
