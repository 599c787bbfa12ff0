#include "Source/Data/AircraftData.h"

#include "Engine/Data/JsonReader.h"
#include "Engine/Scene/TemplateLibrary.h"

#include <algorithm>
#include <limits>

namespace Source::Data {

namespace {

std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

/// (date + span) − now, in ticks; dates and authored spans are far inside the 64-bit range, so nothing overflows.
Engine::TimeSpan Remaining(Engine::DateTime date, Engine::TimeSpan span) {
    return Engine::TimeSpan(date.Ticks() + span.Ticks() - Engine::DateTime::Now().Ticks());
}

} // namespace

void AircraftData::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.ReadAsset("aircraftTemplate", aircraftTemplate);
    fields.Require("id", id);
    fields.Read("sortPriority", sortPriority);
    fields.Read("allPartsSprite", allPartsSprite);
    fields.Read("threeQuarterViewSprite", threeQuarterViewSprite);
    fields.Require("vehicleName", vehicleName);
    fields.ReadEnum("transportType", transportType);
    fields.Read("cargoAmount", cargoAmount);
    fields.ReadEnum("driveType", driveType);
    fields.ReadEnum("rarity", rarity);
    fields.Read("timeToRepair", timeToRepair);
    fields.Read("testFlightTicketInterval", testFlightTicketInterval);
    fields.Read("startUnlocked", startUnlocked);
    fields.ReadObjects("progression", [&](const Engine::JsonReader& entry, std::size_t) {
        LevellingProgression level;
        entry.Require("requiredParts", level.requiredParts);
        entry.Require("cashCost", level.cashCost);
        entry.Require("fuelBonus", level.fuelBonus);
        entry.Require("mechanicalFailMalus", level.mechanicalFailMalus);
        entry.Require("transportQualityPenaltyMalus", level.transportQualityPenaltyMalus);
        entry.Require("collectionPower", level.collectionPower);
        entry.Require("cashBonus", level.cashBonus);
        progression.push_back(level);
    });
    fields.Read("requireBlueprint", requireBlueprint);
    fields.Read("isSeasonPassBasedAircraft", isSeasonPassBasedAircraft);
    fields.Read("productId", productId);
}

const Engine::Template* AircraftData::SpawnTemplate() const {
    return aircraftTemplate ? Engine::TemplateLibrary::Find(aircraftTemplate->GetName()) : nullptr;
}

float AircraftData::MaxSpeed() const {
    return aircraftTemplate ? aircraftTemplate->maximumAirSpeed : 0.0f;
}

float AircraftData::MaxAltitude() const {
    return aircraftTemplate ? aircraftTemplate->maximumAltitude : 0.0f;
}

float AircraftData::MaxFuelCapacity() const {
    return (aircraftTemplate ? aircraftTemplate->fuelCapacity : 0.0f) + FuelCapacityBonus();
}

void AircraftData::SetSavedState(std::shared_ptr<AircraftSaveStatus> state) {
    savedState.Set(std::move(state), "aircraft '" + vehicleName + "'");
}

float AircraftData::CurrentFuel() const {
    return std::min(savedState->currentFuel, MaxFuelCapacity());
}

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
    return EntryClamped(std::int64_t{CurrentLevel()} + 1);
}

std::int32_t AircraftData::NextLevelRequiredParts() const {
    return requireBlueprint ? CurrentProgressionData().requiredParts : 0;
}

std::int32_t AircraftData::CashCost() const {
    return requireBlueprint ? CurrentProgressionData().cashCost : 0;
}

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
    if (OwnedParts() < 0) {
        SetOwnedParts(0);
    }
}

void AircraftData::SetCurrentLevel(std::int32_t level) {
    savedState->currentLevel = std::min(level, MaxLevel());
}

void AircraftData::AddProgression(std::span<const LevellingProgression> entries) {
    progression.insert(progression.end(), entries.begin(), entries.end());
}

bool AircraftData::NeedsRepair() const {
    return Remaining(DateOfCrash(), Engine::TimeSpan::FromSeconds(timeToRepair)) > Engine::TimeSpan::Zero();
}

Engine::TimeSpan AircraftData::TestFlightWaitTime() const {
    return Remaining(DateOfLastTestFlight(), Engine::TimeSpan::FromHours(testFlightTicketInterval));
}

} // namespace Source::Data
