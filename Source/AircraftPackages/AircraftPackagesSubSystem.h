#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/TimeSpan.h"
#include "Ovreline/Core/Subsystems/WorldSubsystem.h"
#include "Source/AircraftPackages/CurrentAircraftPackage.h"
#include "Source/Data/AircraftPackageCollection.h"
#include "Source/Saves/Data/ISaveData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Source::AircraftPackages {

/// The shop's rotating set of parts packages: one per group 1 to `packagesCount`, drawn by weight, never two of the
/// same aircraft, each with a bought flag. A new set is drawn when the set is empty or its period has passed on
/// the device's local clock; a draw that found nothing waits a whole period like any other. The set, the flags and
/// the date are copied into the save-data view at every draw and claim; the shop writes the file. Main thread only.
class AircraftPackagesSubSystem : public Ovreline::Core::Subsystems::WorldSubsystem {
public:
    /// Authored (Content/Data/AircraftPackagesSubSystem.json).
    std::shared_ptr<Data::AircraftPackageCollection> aircraftPackageCollection;
    std::int32_t packagesCount = 0;
    std::int32_t generationTimeInHours = 24;

    /// "aircraftPackageCollection" (required), "packagesCount" (0 or more) and "generationTimeInHours" (1 or more),
    /// besides the tick; the collection must hold every group from 1 to packagesCount.
    void Read(const Engine::JsonReader& fields) override;

    /// In group order.
    const std::vector<CurrentAircraftPackage>& CurrentPackages() const { return currentPackages; }
    /// The period minus the time since the last draw, as at the last check.
    Engine::TimeSpan TimeLeftUntilGeneration() const { return timeLeftUntilGeneration; }
    Engine::DateTime LastDateOfAircraftPackageGeneration() const { return lastDateOfAircraftPackageGeneration; }

    /// Finds the world's save system and starts on its view; without one the subsystem stays idle, with a warning.
    void LateBeginPlay() override;
    /// Restores the set from `view` and checks once. Tests call it in place of LateBeginPlay.
    void Start(std::shared_ptr<Saves::Data::ISaveData> view);
    /// A check once started.
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    void LoadSaveData();
    /// Draws a new set when the set is empty (unless an empty draw waits out its period) or the period has passed.
    void TryGenerate();
    /// Draws a new set now (its flags cleared), stores it and publishes AircraftPackagesGeneratedEvent.
    void Generate();
    void SaveData();

    /// Marks the package bought and stores the set; a package not on offer changes nothing.
    void ClaimPackage(const std::shared_ptr<Data::AircraftPackage>& package);
    /// The first entry of that very package takes the flag.
    void SetPackageBought(const std::shared_ptr<Data::AircraftPackage>& package, bool isBought);
    /// Appends the package unless it is null.
    void AddPackage(std::shared_ptr<Data::AircraftPackage> package, bool isBought);
    void ForceGenerate() { Generate(); }
    /// Moves the date of the last draw, without storing it.
    void SetGenerationTimer(Engine::DateTime dateTime) { lastDateOfAircraftPackageGeneration = dateTime; }

private:
    std::shared_ptr<Saves::Data::ISaveData> saveData;
    std::vector<CurrentAircraftPackage> currentPackages;
    Engine::DateTime lastDateOfAircraftPackageGeneration;
    Engine::TimeSpan timeLeftUntilGeneration;
    /// The last draw found nothing: the empty set stands until its period has passed.
    bool emptyDrawWaits = false;
    bool emptyDrawLogged = false;
};

} // namespace Source::AircraftPackages
