#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/EnumNames.h"
#include "Engine/Core/TimeSpan.h"
#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"
#include "Engine/Scene/Template.h"
#include "Source/Data/AircraftTemplateData.h"
#include "Source/Data/AssetState.h"
#include "Source/Data/LevellingProgression.h"
#include "Source/Saves/Data/AircraftSaveStatus.h"
#include "Source/Saves/Data/ISaveableAircraft.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Source::Data {

enum class TransportType { None = 0, Cargo = 1, Passengers = 2 };
enum class DriveType { None = 0, Turbine = 1, Propeller = 2 };
enum class Rarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

constexpr auto EnumNamesOf(TransportType) {
    return std::to_array<Engine::EnumName<TransportType>>(
        {{TransportType::None, "None"}, {TransportType::Cargo, "Cargo"}, {TransportType::Passengers, "Passengers"}});
}
constexpr auto EnumNamesOf(DriveType) {
    return std::to_array<Engine::EnumName<DriveType>>(
        {{DriveType::None, "None"}, {DriveType::Turbine, "Turbine"}, {DriveType::Propeller, "Propeller"}});
}
constexpr auto EnumNamesOf(Rarity) {
    return std::to_array<Engine::EnumName<Rarity>>(
        {{Rarity::Common, "Common"}, {Rarity::Rare, "Rare"}, {Rarity::Epic, "Epic"}, {Rarity::Legendary, "Legendary"}});
}

/// One aircraft of the game: what it is, how it levels, how long it waits for repair and test flights, and its
/// saved state, which the save fills at every scene start. Levels run from 0 (locked) to MaxLevel = entries − 1;
/// every read of the table clamps the level into it, so a level saved beyond a later-shortened table reads as the
/// last entry and an empty table reads as all zero. Sprites and the template are named, not held.
class AircraftData : public Engine::DataAsset, public Saves::Data::ISaveableAircraft {
public:
    // Read from Content/Data/Aircraft/<Aircraft>.json (Fields() lists the keys).
    std::shared_ptr<AircraftTemplateData> aircraftTemplate;
    std::int32_t id = 0; ///< unique; id 1 is the starter aircraft
    std::int32_t sortPriority = 0;
    std::string allPartsSprite;
    std::string threeQuarterViewSprite;
    std::string vehicleName; ///< shown untranslated; also the aircraft's save compound name, so unique
    Data::TransportType transportType = Data::TransportType::None;
    std::int32_t cargoAmount = 0;
    Data::DriveType driveType = Data::DriveType::None;
    Data::Rarity rarity = Data::Rarity::Common;
    float timeToRepair = 0;             ///< seconds of repair wait after a crash
    float testFlightTicketInterval = 0; ///< hours between two test flights
    bool startUnlocked = false;
    std::vector<LevellingProgression> progression; ///< entry k for level k
    bool requireBlueprint = false;                 ///< unlocked and levelled with parts and cash
    bool isSeasonPassBasedAircraft = false;
    std::string productId; ///< the shop product that sells it; empty for all others

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<AircraftData>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    const std::shared_ptr<AircraftTemplateData>& Template() const { return aircraftTemplate; }
    /// The template the flight spawns, registered under the tuning asset's name; null when there is none.
    const Engine::Template* SpawnTemplate() const;
    std::int32_t Id() const override { return id; }
    std::int32_t SortPriority() const { return sortPriority; }
    const std::string& AllPartsSprite() const { return allPartsSprite; }
    const std::string& ThreeQuarterViewSprite() const { return threeQuarterViewSprite; }
    std::string_view DisplayName() const override { return vehicleName; }
    Data::TransportType TransportType() const { return transportType; }
    std::int32_t CargoAmount() const { return cargoAmount; }
    Data::DriveType DriveType() const { return driveType; }
    bool PropellerAircraft() const { return driveType == Data::DriveType::Propeller; }
    Data::Rarity Rarity() const { return rarity; }
    float RepairTime() const { return timeToRepair; }
    bool StartUnlocked() const override { return startUnlocked; }
    bool RequireBlueprint() const override { return requireBlueprint; }
    bool IsSeasonPassBasedAircraft() const { return isSeasonPassBasedAircraft; }
    const std::string& ProductId() const { return productId; }
    bool IsIapVehicle() const { return !productId.empty(); }
    bool PartsAvailable() const { return true; }
    /// The template's top air speed (m/s) and highest altitude; 0 without a template.
    float MaxSpeed() const;
    float MaxAltitude() const;
    /// The template's tank plus the current level's fuel bonus, litres.
    float MaxFuelCapacity() const;

    // Saved state.
    const std::shared_ptr<Saves::Data::AircraftSaveStatus>& SavedState() const override { return savedState.Get(); }
    /// Throws GameException for null.
    void SetSavedState(std::shared_ptr<Saves::Data::AircraftSaveStatus> state) override;
    /// Never more than MaxFuelCapacity (a fresh status's infinity reads as a full tank).
    float CurrentFuel() const;
    void SetCurrentFuel(float litres) { savedState->currentFuel = litres; }
    bool EngineFail() const { return savedState->engineFail; }
    void SetEngineFail(bool failed) { savedState->engineFail = failed; }
    bool GearFail() const { return savedState->gearFail; }
    void SetGearFail(bool failed) { savedState->gearFail = failed; }
    bool FlapsFail() const { return savedState->flapsFail; }
    void SetFlapsFail(bool failed) { savedState->flapsFail = failed; }
    bool UnlockedAircraft() const { return savedState->isUnlocked; }
    void SetUnlockedAircraft(bool unlocked) { savedState->isUnlocked = unlocked; }
    bool HasBlueprint() const { return savedState->hasBlueprint; }
    void SetHasBlueprint(bool held) { savedState->hasBlueprint = held; }
    std::int32_t OwnedParts() const { return savedState->ownedParts; }
    void SetOwnedParts(std::int32_t parts) { savedState->ownedParts = parts; }
    std::int32_t CurrentLevel() const { return savedState->currentLevel; }
    Engine::DateTime DateOfCrash() const { return savedState->DateOfCrash(); }
    void SetDateOfCrash(Engine::DateTime date) { savedState->SetDateOfCrash(date); }
    Engine::DateTime DateOfLastTestFlight() const { return savedState->DateOfLastTestFlight(); }
    void SetDateOfLastTestFlight(Engine::DateTime date) { savedState->SetDateOfLastTestFlight(date); }

    // Levelling.
    std::int32_t MaxLevel() const { return static_cast<std::int32_t>(progression.size()) - 1; }
    bool FullyLevelled() const { return CurrentLevel() >= MaxLevel(); }
    /// The entry of the current level, clamped into the table; all zero for an empty table.
    LevellingProgression CurrentProgressionData() const;
    /// The entry of the next level, clamped the same way.
    LevellingProgression NextProgressionData() const;
    float FuelCapacityBonus() const { return CurrentProgressionData().fuelBonus; }
    float MechanicalFailMalus() const { return CurrentProgressionData().mechanicalFailMalus; }
    float TransportQualityPenaltyMalus() const { return CurrentProgressionData().transportQualityPenaltyMalus; }
    std::int32_t LevelCollectionPower() const { return CurrentProgressionData().collectionPower; }
    float CashBonus() const { return CurrentProgressionData().cashBonus; }
    float NextLevelFuelCapacityBonus() const { return NextProgressionData().fuelBonus; }
    float NextLevelMechanicalFailMalus() const { return NextProgressionData().mechanicalFailMalus; }
    float NextLevelTransportQualityPenaltyMalus() const { return NextProgressionData().transportQualityPenaltyMalus; }
    std::int32_t NextLevelCollectionPower() const { return NextProgressionData().collectionPower; }
    float NextCashBonus() const { return NextProgressionData().cashBonus; }
    /// Parts and cash asked for the step to the next level; 0 unless the aircraft requires a blueprint.
    std::int32_t NextLevelRequiredParts() const;
    std::int32_t CashCost() const;
    bool CanBeUnlocked() const;
    bool CanBeUpgraded() const;
    std::int32_t AircraftCollectionPower() const { return GetCollectionPowerProgressSum(); }
    /// While unlocked, the collection power of the entries from 0 to the current level (those that exist); 0 for a
    /// locked aircraft.
    std::int32_t GetCollectionPowerProgressSum() const;
    /// Unlocks, deducts the parts of the level being left when asked, and rises one level (never past MaxLevel).
    /// The caller that also pays the new level's collection power is the game mode's level-up.
    void LevelUp(bool deductParts);
    /// Takes the current level's required parts (blueprint aircraft, and only while at least one part is owned);
    /// owned parts never end below 0.
    void DeductValuesOnLevelUp();
    /// The smaller of `level` and MaxLevel.
    void SetCurrentLevel(std::int32_t level);

    // Timing, on the device's local clock.
    /// True while the crash date plus the repair time lies in the future; the zero date never needs repair.
    bool NeedsRepair() const;
    /// (last test flight + interval) − now: negative once the wait is over.
    Engine::TimeSpan TestFlightWaitTime() const;
    bool IsTestFlightTicketAvailable() const { return TestFlightWaitTime() < Engine::TimeSpan::Zero(); }

private:
    LevellingProgression EntryClamped(std::int64_t level) const;

    AssetState<Saves::Data::AircraftSaveStatus> savedState;
};

} // namespace Source::Data
