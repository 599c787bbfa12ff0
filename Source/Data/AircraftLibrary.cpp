/*
 * Looks up, sorts and selects among the shared aircraft objects, and passes each one to the save
 * view for restoring or storing. Entries are dereferenced without a check, so the list must hold
 * no null.
 */
#include "Source/Data/AircraftLibrary.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"
#include "Source/Data/GameDataEvents.h"

#include <algorithm>

namespace Source::Data {

const Engine::AuthoredFields<AircraftLibrary>& AircraftLibrary::Fields() {
    static const Engine::AuthoredFields<AircraftLibrary> fields{
        Engine::Field("aircrafts", &AircraftLibrary::aircrafts),
        Engine::Field("selectedAircraftData", &AircraftLibrary::selectedAircraftData),
    };
    return fields;
}

void AircraftLibrary::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

std::vector<std::shared_ptr<AircraftData>> AircraftLibrary::SortedAircrafts() const {
    // Sorts a copy of the pointers, because the member's own order is the one the save walks. The
    // aircraft themselves are shared, not duplicated.
    auto sorted = aircrafts;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a->SortPriority() < b->SortPriority(); });
    return sorted;
}

Engine::Ref<AircraftData> AircraftLibrary::SelectedAircraftData() {
    // The fallback is stored, so later calls skip the search.
    if (!selectedAircraftData) {
        selectedAircraftData = GetById(1);
    }
    return selectedAircraftData;
}

void AircraftLibrary::SetSelectedAircraftData(Engine::Ref<AircraftData> aircraft) {
    selectedAircraftData = std::move(aircraft);
    // Called after the assignment, so a handler that asks for the selection gets the new one.
    AircraftSelectedEvent().Call();
}

std::shared_ptr<AircraftData> AircraftLibrary::GetById(std::int32_t id) const {
    auto found = std::find_if(aircrafts.begin(), aircrafts.end(), [&](const auto& a) { return a->Id() == id; });
    return found != aircrafts.end() ? *found : nullptr;
}

// Reads the saved unlock flag of aircraft that have a product id, so RestoreSaveData has to run
// first.
bool AircraftLibrary::HasAllPurchasableAircrafts() const {
    return std::all_of(aircrafts.begin(), aircrafts.end(),
                       [](const auto& a) { return !a->IsIapVehicle() || a->UnlockedAircraft(); });
}

void AircraftLibrary::RestoreSaveData(Saves::Data::ISaveData& saveData, Saves::Data::IAircraftLevelUp& gameMode) {
    for (const auto& aircraft : aircrafts) {
        saveData.RestoreSavedAircraftStatus(*aircraft, gameMode);
    }
}

// Files the aircraft states only; the selected aircraft is not passed to the view.
void AircraftLibrary::StoreSaveData(Saves::Data::ISaveData& saveData) {
    for (const auto& aircraft : aircrafts) {
        saveData.SaveAircraftStatus(*aircraft);
    }
}

} // namespace Source::Data
