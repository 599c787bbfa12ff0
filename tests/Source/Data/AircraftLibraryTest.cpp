#include "Source/Data/AircraftLibrary.h"

#include "Source/Data/GameDataEvents.h"
#include "tests/Support/EventRecorder.h"

#include <gtest/gtest.h>

using Source::Data::AircraftData;
using Source::Data::AircraftLibrary;

namespace {

std::shared_ptr<AircraftData> Aircraft(int id, int sortPriority, std::string productId = {}) {
    auto aircraft = Engine::Object::Create<AircraftData>();
    aircraft->id = id;
    aircraft->sortPriority = sortPriority;
    aircraft->vehicleName = "Aircraft " + std::to_string(id);
    aircraft->productId = std::move(productId);
    return aircraft;
}

} // namespace

TEST(AircraftLibrary, TheSelectionFallsBackToTheAircraftWithIdOne) {
    auto library = Engine::Object::Create<AircraftLibrary>();
    library->aircrafts = {Aircraft(3, 0), Aircraft(1, 1), Aircraft(1, 2)};

    EXPECT_EQ(library->SelectedAircraftData().Get(), library->aircrafts[1].get()); // first with id 1
    library->SetSelectedAircraftData(library->aircrafts[0]);
    EXPECT_EQ(library->SelectedAircraftData().Get(), library->aircrafts[0].get());

    auto gone = Aircraft(7, 0);
    library->SetSelectedAircraftData(gone);
    gone.reset(); // destroyed: the fallback again
    EXPECT_EQ(library->SelectedAircraftData().Get(), library->aircrafts[1].get());

    library->aircrafts = {Aircraft(2, 0)};
    library->SetSelectedAircraftData(nullptr);
    EXPECT_FALSE(library->SelectedAircraftData());
}

TEST(AircraftLibrary, EveryChoiceIsAnnouncedButTheFallbackIsNot) {
    auto library = Engine::Object::Create<AircraftLibrary>();
    library->aircrafts = {Aircraft(1, 0), Aircraft(2, 0)};
    Tests::EventRecorder<Source::Data::AircraftSelectedEvent> selected;

    EXPECT_TRUE(library->SelectedAircraftData());
    EXPECT_EQ(selected.Count(), 0u);
    library->SetSelectedAircraftData(library->aircrafts[1]);
    library->SetSelectedAircraftData(library->aircrafts[1]);
    EXPECT_EQ(selected.Count(), 2u);
    library->SetSelectedAircraftData(nullptr);
    EXPECT_EQ(selected.Count(), 3u);
}

TEST(AircraftLibrary, SortsByPriorityAndFindsByIdAndShopState) {
    auto library = Engine::Object::Create<AircraftLibrary>();
    library->aircrafts = {Aircraft(1, 30), Aircraft(2, 10, "skyvora.aircraft.two"), Aircraft(3, 20)};

    auto sorted = library->SortedAircrafts();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->Id(), 2);
    EXPECT_EQ(sorted[1]->Id(), 3);
    EXPECT_EQ(sorted[2]->Id(), 1);
    EXPECT_EQ(library->Aircrafts()[0]->Id(), 1); // the library's own order is kept

    EXPECT_EQ(library->GetById(3), library->aircrafts[2]);
    EXPECT_EQ(library->GetById(9), nullptr);

    EXPECT_FALSE(library->HasAllPurchasableAircrafts());
    library->aircrafts[1]->SetUnlockedAircraft(true);
    EXPECT_TRUE(library->HasAllPurchasableAircrafts());
    library->aircrafts = {Aircraft(1, 0)};
    EXPECT_TRUE(library->HasAllPurchasableAircrafts()); // none sold
}
