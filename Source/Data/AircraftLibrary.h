#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"
#include "Source/Data/AircraftData.h"
#include "Source/Saves/Data/IAircraftLevelUp.h"
#include "Source/Saves/Data/ISaveData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Source::Data {

/// Every aircraft of the game and the player's choice among them. Shared by all scenes, so the choice travels
/// from the main menu into a flight.
class AircraftLibrary : public Engine::DataAsset {
public:
    // Read from Content/Data/AircraftLibrary.json (Fields() lists the keys).
    std::vector<std::shared_ptr<AircraftData>> aircrafts; ///< in the order the save walks them

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<AircraftLibrary>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    const std::vector<std::shared_ptr<AircraftData>>& Aircrafts() const { return aircrafts; }
    /// A new list sorted by sortPriority, lowest first; aircraft of equal priority come in no fixed order.
    std::vector<std::shared_ptr<AircraftData>> SortedAircrafts() const;
    /// The chosen aircraft; with none chosen (or it was destroyed) the aircraft with id 1, remembered, without an
    /// announcement. Empty when there is no aircraft with id 1 either.
    Engine::Ref<AircraftData> SelectedAircraftData();
    /// Stores the choice, whatever it is (empty, or the one already chosen), then publishes AircraftSelectedEvent.
    void SetSelectedAircraftData(Engine::Ref<AircraftData> aircraft);
    /// The first aircraft with that id, else null.
    std::shared_ptr<AircraftData> GetById(std::int32_t id) const;
    /// Every aircraft sold in the shop is unlocked (true when none is sold).
    bool HasAllPurchasableAircrafts() const;

    /// Gives every aircraft, in list order, its saved state from the view; `gameMode` levels up an aircraft saved
    /// unlocked at level 0.
    void RestoreSaveData(Saves::Data::ISaveData& saveData, Saves::Data::IAircraftLevelUp& gameMode);
    /// Files every aircraft's state in the view, in list order.
    void StoreSaveData(Saves::Data::ISaveData& saveData);

private:
    Engine::Ref<AircraftData> selectedAircraftData;
};

} // namespace Source::Data
