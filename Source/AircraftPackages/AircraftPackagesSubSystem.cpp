/*
 * Restores the shop's packages from the save view, redraws them when due and writes draws and
 * claims back. LateBeginPlay finds the view and hands it to Start; after that each tick runs
 * TryGenerate, which judges by the set and the last draw's date whether to call Generate. SaveData
 * copies the set into the view as two lists matched by index, and LoadSaveData reads them the same
 * way. Until Start has stored a view, ticks draw nothing.
 */
#include "Source/AircraftPackages/AircraftPackagesSubSystem.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/WeightedRandom.h"
#include "Source/AircraftPackages/AircraftPackagesGeneratedEvent.h"
#include "Source/Saves/SaveSystem.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace Source::AircraftPackages {

void AircraftPackagesSubSystem::Read(const Engine::JsonReader& fields) {
    WorldSubsystem::Read(fields);
    static const Engine::AuthoredFields<AircraftPackagesSubSystem> declared{
        Engine::Field("aircraftPackageCollection", &AircraftPackagesSubSystem::aircraftPackageCollection,
                      {.required = true}),
        Engine::Field("packagesCount", &AircraftPackagesSubSystem::packagesCount, {.required = true, .min = 0}),
        Engine::Field("generationTimeInHours", &AircraftPackagesSubSystem::generationTimeInHours,
                      {.required = true, .unit = "h", .min = 1}),
    };
    declared.Read(fields, *this);
    // Follows the field read, which supplies both the collection and the count. With packagesCount
    // 3, groups 1, 2 and 3 are looked up; with 0, none.
    for (std::int32_t group = 1; group <= packagesCount; ++group) {
        if (aircraftPackageCollection->GetWeightedPackagesByGroup(group) == nullptr) {
            fields.Fail(fields.PathOf("aircraftPackageCollection"),
                        fmt::format("holds no group {}; packagesCount {} needs every group from 1 to {}", group,
                                    packagesCount, packagesCount));
        }
    }
}

void AircraftPackagesSubSystem::LateBeginPlay() {
    WorldSubsystem::LateBeginPlay();
    const Engine::Ref<Ovreline::Core::World> world = GetWorld();
    const Engine::Ref<Saves::SaveSystem> saves = world ? world->GetSubsystem<Saves::SaveSystem>() : nullptr;
    if (!saves || saves->SaveData() == nullptr) {
        Engine::Log::Warning("AircraftPackagesSubSystem found no loaded save system in its world; no packages drawn");
        return;
    }
    Start(saves->SaveData());
}

void AircraftPackagesSubSystem::Start(std::shared_ptr<Saves::Data::ISaveData> view) {
    saveData = std::move(view);
    // Must come before the check: TryGenerate would otherwise see an empty set and draw over the
    // saved one.
    LoadSaveData();
    TryGenerate();
}

void AircraftPackagesSubSystem::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    WorldSubsystem::ProcessTick(deltaTime, tickGroup);
    if (saveData != nullptr) {
        TryGenerate();
    }
}

void AircraftPackagesSubSystem::LoadSaveData() {
    currentPackages.clear();
    const std::vector<std::string> ids = saveData->CurrentAircraftPackages();
    const std::vector<bool> bought = saveData->AircraftPackagesBought();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto* entry =
            aircraftPackageCollection ? aircraftPackageCollection->GetWeightedPackageById(ids[i]) : nullptr;
        if (entry == nullptr) {
            continue; // a package the collection no longer has goes, with its flag
        }
        // The flag is looked up by the saved index, so a dropped package does not shift the
        // others: if the second of three ids is gone, the third still takes bought[2]. A flag list
        // that is too short counts as not bought.
        AddPackage(entry->AircraftPackage(), i < bought.size() && bought[i]);
    }
    // An unreadable date does not cost the player the restored packages; only their period starts
    // again.
    try {
        lastDateOfAircraftPackageGeneration = saveData->DateOfLastAircraftPackageGeneration();
    } catch (const Engine::EngineError& error) {
        Engine::Log::Warning(
            fmt::format("the save's package date is no date ({}); the set is counted from now", error.what()));
        lastDateOfAircraftPackageGeneration = Engine::DateTime::Now();
    }
}

void AircraftPackagesSubSystem::TryGenerate() {
    const Engine::TimeSpan elapsed = Engine::DateTime::Now() - lastDateOfAircraftPackageGeneration;
    const Engine::TimeSpan period(std::int64_t{generationTimeInHours} * Engine::TimeSpan::TicksPerHour);
    // The comparison is strict: with a period of 24 h, a set exactly 24 h old still stands.
    // Without emptyDrawWaits, an empty result would be drawn, saved and published again on every
    // tick.
    if ((currentPackages.empty() && !emptyDrawWaits) || elapsed > period) {
        Generate();
    }
    timeLeftUntilGeneration = period - elapsed;
}

void AircraftPackagesSubSystem::Generate() {
    currentPackages.clear();
    for (std::int32_t group = 1; group <= packagesCount; ++group) {
        const auto* weighted =
            aircraftPackageCollection ? aircraftPackageCollection->GetWeightedPackagesByGroup(group) : nullptr;
        if (weighted == nullptr) {
            continue;
        }
        // Holds copies, so the collection's own list stays whole. Earlier groups have first
        // choice: once group 1 has given a package for one aircraft, group 2 picks among packages
        // for the others.
        std::vector<Data::WeightedAircraftPackage> candidates;
        for (const auto& entry : *weighted) {
            const bool aircraftOnOffer =
                std::any_of(currentPackages.begin(), currentPackages.end(), [&](const CurrentAircraftPackage& held) {
                    return held.AircraftPackage()->AircraftData() == entry.AircraftPackage()->AircraftData();
                });
            if (!aircraftOnOffer) {
                candidates.push_back(entry);
            }
        }
        // With candidate weights 1 and 3 the total is 4: r = 0 picks the first, and r = 1, 2 or 3
        // the second.
        const auto picked = Ovreline::Tools::WeightedRandom::Get(
            candidates, [](const Data::WeightedAircraftPackage& entry) { return entry.Weight(); });
        // Nothing is picked when every candidate was filtered out; the group then adds no entry,
        // and the set is smaller than packagesCount.
        if (picked) {
            AddPackage(picked->AircraftPackage(), false);
        }
    }
    // Set even when nothing was drawn, so that an empty set also waits out a period.
    lastDateOfAircraftPackageGeneration = Engine::DateTime::Now();
    emptyDrawWaits = currentPackages.empty();
    if (emptyDrawWaits && !emptyDrawLogged) {
        // Not reset afterwards, so this subsystem logs the warning once, however many draws come
        // up empty.
        emptyDrawLogged = true;
        Engine::Log::Warning(fmt::format("no aircraft package could be drawn from groups 1 to {}; the shop offers "
                                         "none until the next draw in {} h",
                                         packagesCount, generationTimeInHours));
    }
    // Stored before the event is raised, so that a listener reading the save view finds the new
    // set.
    SaveData();
    AircraftPackagesGeneratedEvent().Call();
}

void AircraftPackagesSubSystem::SaveData() {
    // A draw made before Start stays in memory only.
    if (saveData == nullptr) {
        return;
    }
    std::vector<std::string> ids;
    std::vector<bool> bought;
    for (const auto& entry : currentPackages) {
        // Needs no null check, because AddPackage keeps null packages out of the set.
        ids.push_back(entry.AircraftPackage()->Id());
        bought.push_back(entry.IsBought());
    }
    saveData->SetCurrentAircraftPackages(ids);
    saveData->SetAircraftPackagesBought(bought);
    saveData->SetDateOfLastAircraftPackageGeneration(lastDateOfAircraftPackageGeneration);
}

void AircraftPackagesSubSystem::ClaimPackage(const std::shared_ptr<Data::AircraftPackage>& package) {
    SetPackageBought(package, true);
    // Also runs when the package was not found, and then writes the unchanged set again.
    SaveData();
}

// Compares pointers, not ids: another object with the same id does not match. The change stays in
// memory until SaveData runs, as ClaimPackage sees to.
void AircraftPackagesSubSystem::SetPackageBought(const std::shared_ptr<Data::AircraftPackage>& package, bool isBought) {
    const auto found =
        std::find_if(currentPackages.begin(), currentPackages.end(),
                     [&](const CurrentAircraftPackage& entry) { return entry.AircraftPackage() == package; });
    if (found != currentPackages.end()) {
        found->SetIsBought(isBought);
    }
}

void AircraftPackagesSubSystem::AddPackage(std::shared_ptr<Data::AircraftPackage> package, bool isBought) {
    if (package != nullptr) {
        currentPackages.emplace_back(std::move(package), isBought);
    }
}

} // namespace Source::AircraftPackages
