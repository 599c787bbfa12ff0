/*
 * Checks the aircraft library: which aircraft is selected, when a choice is announced, how the
 * list is sorted and searched, and how each aircraft's state travels through a save. The selection
 * tests work on hand-made lists. The last test restores a new game, plays on it, stores the
 * result, passes it through the save file and restores it into a freshly built fleet, so that what
 * it reads back can come only from the save or from the restore itself.
 */
#include "Source/Data/AircraftLibrary.h"

#include "Source/Data/GameDataEvents.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Source/Data/DataDoubles.h"
#include "tests/Source/Saves/SaveFixtures.h"
#include "tests/Support/TempDataFolder.h"

#include <gtest/gtest.h>

using Source::Data::AircraftData;
using Source::Data::AircraftLibrary;

namespace {

// An empty product id marks an aircraft that is not sold in the shop. The table has three entries,
// so the highest level is 2.
std::shared_ptr<AircraftData> Aircraft(int id, int sortPriority, std::string productId = {}) {
    auto aircraft = Engine::Object::Create<AircraftData>();
    aircraft->id = id;
    aircraft->sortPriority = sortPriority;
    aircraft->vehicleName = "Aircraft " + std::to_string(id);
    aircraft->productId = std::move(productId);
    aircraft->requireBlueprint = true;
    aircraft->progression = {{5, 0, 0, 0, 0, 0, 1}, {8, 100, 10, 5, 4, 12, 1.1f}, {0, 0, 20, 10, 8, 15, 1.2f}};
    return aircraft;
}

/// The starter (id 1, unlocked from the start) and two more, as authored.
std::shared_ptr<AircraftLibrary> Fleet() {
    auto library = Engine::Object::Create<AircraftLibrary>();
    library->aircrafts = {Aircraft(1, 0), Aircraft(2, 1), Aircraft(3, 2)};
    library->aircrafts[0]->startUnlocked = true;
    return library;
}

} // namespace

TEST(AircraftLibrary, TheSelectionFallsBackToTheAircraftWithIdOne) {
    auto library = Engine::Object::Create<AircraftLibrary>();
    // Two aircraft share id 1 to show that the first in list order wins.
    library->aircrafts = {Aircraft(3, 0), Aircraft(1, 1), Aircraft(1, 2)};

    EXPECT_EQ(library->SelectedAircraftData().Get(), library->aircrafts[1].get()); // first with id 1
    library->SetSelectedAircraftData(library->aircrafts[0]);
    EXPECT_EQ(library->SelectedAircraftData().Get(), library->aircrafts[0].get());

    // Not part of the library's list, so this pointer is its owner. The library must not keep a
    // selected aircraft alive, or the reset below would not bring back the fallback.
    auto gone = Aircraft(7, 0);
    library->SetSelectedAircraftData(gone);
    gone.reset(); // destroyed: the fallback again
    EXPECT_EQ(library->SelectedAircraftData().Get(), library->aircrafts[1].get());

    // No aircraft has id 1 now, so there is no fallback and the selection is empty.
    library->aircrafts = {Aircraft(2, 0)};
    library->SetSelectedAircraftData(nullptr);
    EXPECT_FALSE(library->SelectedAircraftData());
}

TEST(AircraftLibrary, EveryChoiceIsAnnouncedButTheFallbackIsNot) {
    auto library = Engine::Object::Create<AircraftLibrary>();
    library->aircrafts = {Aircraft(1, 0), Aircraft(2, 0)};
    Tests::EventRecorder<Source::Data::AircraftSelectedEvent> selected;

    // Reading the selection finds the fallback without storing it as a choice that would be
    // announced.
    EXPECT_TRUE(library->SelectedAircraftData());
    EXPECT_EQ(selected.Events().size(), 0u);
    library->SetSelectedAircraftData(library->aircrafts[1]);
    // Choosing the same aircraft again raises the event again, and so does clearing the choice
    // below.
    library->SetSelectedAircraftData(library->aircrafts[1]);
    EXPECT_EQ(selected.Events().size(), 2u);
    library->SetSelectedAircraftData(nullptr);
    EXPECT_EQ(selected.Events().size(), 3u);
}

TEST(AircraftLibrary, SortsByPriorityAndFindsByIdAndShopState) {
    auto library = Engine::Object::Create<AircraftLibrary>();
    library->aircrafts = {Aircraft(1, 30), Aircraft(2, 10, "skyvora.aircraft.two"), Aircraft(3, 20)};

    // Ascending priority: 10, 20, 30 gives the ids 2, 3, 1. The result is a separate list.
    auto sorted = library->SortedAircrafts();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->Id(), 2);
    EXPECT_EQ(sorted[1]->Id(), 3);
    EXPECT_EQ(sorted[2]->Id(), 1);
    EXPECT_EQ(library->Aircrafts()[0]->Id(), 1); // the library's own order is kept

    EXPECT_EQ(library->GetById(3), library->aircrafts[2]);
    EXPECT_EQ(library->GetById(9), nullptr);

    // Aircraft 2 alone has a product id, so its unlock state decides the answer; the locked
    // aircraft 1 and 3 do not matter.
    EXPECT_FALSE(library->HasAllPurchasableAircrafts());
    library->aircrafts[1]->SetUnlockedAircraft(true);
    EXPECT_TRUE(library->HasAllPurchasableAircrafts());
    library->aircrafts = {Aircraft(1, 0)};
    EXPECT_TRUE(library->HasAllPurchasableAircrafts()); // none sold
}

TEST(AircraftLibrary, EveryAircraftsStateRoundTripsThroughTheSaveFile) {
    Tests::TempDataFolder data;
    Source::Saves::Data::SaveDataV4 newGame;
    Tests::RecordingLevelUp levelUps;
    auto played = Fleet();
    // With nothing saved yet, the authored start flag unlocks the starter and brings it to level 1
    // with its blueprint.
    played->RestoreSaveData(newGame, levelUps);
    AircraftData& starter = *played->aircrafts[0];
    EXPECT_TRUE(starter.UnlockedAircraft());
    EXPECT_EQ(starter.CurrentLevel(), 1);
    EXPECT_TRUE(starter.HasBlueprint());
    EXPECT_FALSE(played->aircrafts[1]->UnlockedAircraft());

    // The parts of the date all differ, so a mix-up between two of them would show after the round
    // trip.
    const auto crash = Engine::DateTime(2026, 3, 4, 5, 6, 7, Engine::DateTimeKind::Utc);
    starter.SetOwnedParts(7);
    starter.SetCurrentFuel(55.5f);
    starter.SetGearFail(true);
    starter.SetDateOfCrash(crash);
    // Takes the starter from level 1 to 2, a level that a new game would not give it.
    starter.LevelUp(false);
    played->aircrafts[1]->SetUnlockedAircraft(true); // won, still at level 0: levelled up at the next start
    played->StoreSaveData(newGame);
    auto saved = Tests::ThroughTheSaveFile(newGame);

    auto restored = Fleet();
    restored->RestoreSaveData(*saved, levelUps);
    const AircraftData& back = *restored->aircrafts[0];
    EXPECT_EQ(back.OwnedParts(), 7);
    // Read from the raw state because CurrentFuel caps the value at the tank size, and these
    // aircraft have no template to set one.
    EXPECT_EQ(back.SavedState()->currentFuel, 55.5f);
    EXPECT_TRUE(back.GearFail());
    EXPECT_FALSE(back.EngineFail());
    EXPECT_EQ(back.DateOfCrash(), crash);
    EXPECT_EQ(back.CurrentLevel(), 2);
    EXPECT_EQ(back.SavedState()->name, "Aircraft 1");
    // The recorder served both restores, so the single call belongs to the second: aircraft 2,
    // unlocked at level 0, is raised without paying parts. The starter's own unlock never went
    // through it.
    EXPECT_EQ(levelUps.calls, (std::vector<std::pair<std::int32_t, bool>>{{2, false}}));
    EXPECT_EQ(restored->aircrafts[1]->CurrentLevel(), 1);
    EXPECT_FALSE(restored->aircrafts[2]->UnlockedAircraft());
    EXPECT_EQ(restored->aircrafts[2]->SavedState()->name, "Aircraft 3"); // stored too, fresh
}
