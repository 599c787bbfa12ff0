/*
 * Checks what the shop keeps across a save: ownership flags, the starter pack countdown and the
 * ids of granted transactions. The usual path stores a shop into a save view, passes the view
 * through a real file and restores a second shop from it, so a value that survives only in memory
 * is caught. Other tests build the stored compounds by hand or restore from an empty view. The
 * ShopState tests share a test clock that moves only when advanced, which makes exact time
 * comparisons possible. The last test boots a game mode instead, because the mega bundle's state
 * also depends on the aircraft library.
 */
#include "Source/Purchasing/ShopSubsystem.h"

#include "Engine/Data/Nbt/NbtList.h"
#include "Engine/Data/Resources.h"
#include "Engine/Device/Clock.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/System/BaseGameMode.h"
#include "tests/Ovreline/Support/BootedWorld.h"
#include "tests/Source/Data/DataDoubles.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Support/TempDataFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Source::Purchasing::ShopCountDownTimer;
using Source::Purchasing::ShopSubsystem;
using Source::Saves::Data::SaveDataV4;

// Keeps the compound's own order, so comparing the result with a list checks the order of the
// entries as well as their presence.
std::vector<std::string> Names(const Engine::NbtCompound& compound) {
    std::vector<std::string> names;
    for (const Engine::NbtChild& child : compound.Children()) {
        names.emplace_back(child->Name());
    }
    return names;
}

class ShopState : public ::testing::Test {
protected:
    ShopState() { Engine::Clock::SetNowForTests(std::chrono::system_clock::now()); }
    // The test clock is global, so it is put back for whatever test runs next in this process.
    ~ShopState() override { Engine::Clock::ResetForTests(); }

    // The save file goes through a folder of this test's own, not one that tests running beside it write too.
    Tests::TempDataFolder data;
    std::shared_ptr<ShopSubsystem> shop = Engine::Object::Create<ShopSubsystem>();
    SaveDataV4 view;
};

TEST_F(ShopState, StoresItsFlagsInOrderAndTheStarterPackTimerFromItsFirstRead) {
    EXPECT_TRUE(shop->Countdowns().empty()) << "a new game has no countdown";
    shop->SetHasNoAds(true);
    shop->SetBoughtStarterPack(true);
    // This first read creates the countdown: the list was empty above, and the start time equals
    // the current test time.
    const ShopCountDownTimer& timer = shop->StarterPackCountdown();
    EXPECT_EQ(timer.DurationHours(), 48);
    EXPECT_EQ(timer.TimeStarted(), Engine::DateTime::Now());
    shop->StoreSaveData(view);

    const auto saved = Tests::ThroughTheSaveFile(view);
    const auto flags = saved->ShopData()->Get<Engine::NbtCompound>("nonConsumables");
    ASSERT_TRUE(flags);
    // All five flags are written, including the three left unset, in a fixed order: hasNoAds was
    // set first here yet comes last.
    EXPECT_EQ(Names(*flags), (std::vector<std::string>{"boughtStarterPack", "boughtMegaBundle", "hasDoubleCash",
                                                       "hasInstantRepair", "hasNoAds"}));
    EXPECT_EQ(flags->GetInt("boughtStarterPack"), 1);
    EXPECT_EQ(flags->GetInt("hasDoubleCash"), 0);
    const auto countdowns = saved->ShopData()->Get<Engine::NbtCompound>("countdowns");
    ASSERT_TRUE(countdowns);
    EXPECT_EQ(Names(*countdowns), std::vector<std::string>{"starterPack"});

    Engine::Clock::AdvanceForTests(std::chrono::hours(47));
    const auto restored = Engine::Object::Create<ShopSubsystem>();
    restored->RestoreSaveData(*saved);
    EXPECT_TRUE(restored->HasNoAds());
    EXPECT_TRUE(restored->BoughtStarterPack());
    EXPECT_FALSE(restored->HasDoubleCash());
    ASSERT_EQ(restored->Countdowns().size(), 1u);
    // A timer restarted by the restore would pass here too. What tells them apart is the extra
    // hour below, when a restarted one would still have 47 hours left.
    EXPECT_FALSE(restored->StarterPackCountdown().IsExpired()) << "the restored timer keeps its start";
    // Reading the countdown again finds the restored entry and must not add a second one.
    EXPECT_EQ(restored->Countdowns().size(), 1u);
    // 47 + 1 = 48 hours, the full duration, so the end moment itself already counts as expired.
    Engine::Clock::AdvanceForTests(std::chrono::hours(1));
    EXPECT_TRUE(restored->StarterPackCountdown().IsExpired()) << "exactly at its end it is over";
}

TEST_F(ShopState, AFlagIsOwnedOnlyAtOneAndAMissingDurationIsOverAtOnce) {
    auto flags = std::make_shared<Engine::NbtCompound>("nonConsumables");
    // Any non-zero test would accept 2; only exactly 1 means owned.
    flags->SetInt("hasDoubleCash", 2);
    flags->SetInt("hasInstantRepair", 1);
    view.ShopData()->Set(flags);
    auto countdowns = std::make_shared<Engine::NbtCompound>("countdowns");
    // No duration is written, so it reads as 0 rather than the 48 hours of a fresh countdown. The
    // end then equals the start, which is the current test time, and the timer is over at once.
    auto timer = std::make_shared<Engine::NbtCompound>("starterPack");
    timer->SetLong("timeStarted", Engine::DateTime::Now().ToBinary());
    countdowns->Set(timer);
    view.ShopData()->Set(countdowns);

    shop->RestoreSaveData(view);
    EXPECT_FALSE(shop->HasDoubleCash());
    EXPECT_TRUE(shop->HasInstantRepair());
    EXPECT_EQ(shop->StarterPackCountdown().DurationHours(), 0);
    EXPECT_TRUE(shop->StarterPackCountdown().IsExpired());
}

TEST_F(ShopState, AChunkWithoutItsCompoundsKeepsTheDefaults) {
    shop->SetHasNoAds(true);
    // The view holds neither compound, and restoring from it must leave the flag set above alone
    // instead of resetting it to false.
    shop->RestoreSaveData(view);
    EXPECT_TRUE(shop->HasNoAds()) << "nothing read, nothing changed";
    EXPECT_TRUE(shop->Countdowns().empty());
}

TEST_F(ShopState, KeepsTheLastHundredGrantedTransactions) {
    // One more than the limit: recording local-101 pushes out local-1, leaving local-2 to
    // local-101.
    for (int i = 1; i <= 101; ++i) {
        shop->RecordGrantedTransaction("local-" + std::to_string(i));
    }
    // A repeated id must not take a new slot. If it did, local-2 would be pushed out while the
    // count stayed at 100, so the check on local-2 is the one that notices.
    shop->RecordGrantedTransaction("local-101");
    shop->StoreSaveData(view);
    const auto restored = Engine::Object::Create<ShopSubsystem>();
    restored->RestoreSaveData(*Tests::ThroughTheSaveFile(view));
    EXPECT_FALSE(restored->HasGrantedTransaction("local-1"));
    EXPECT_TRUE(restored->HasGrantedTransaction("local-2"));
    EXPECT_TRUE(restored->HasGrantedTransaction("local-101"));
    EXPECT_EQ(view.ShopData()->Get<Engine::NbtList>("grantedTransactions")->Count(), 100u);
}

TEST(ShopSubsystem, TheMegaBundleCountsAsBoughtWithEveryStoreAircraftUnlockedAndIsStoredSo) {
    // Declared first, so the folder outlives the systems and the world that may use it. The
    // library likewise precedes the world, whose template captures it by reference.
    Tests::TempDataFolder data;
    Tests::GameSubsystems systems;
    Engine::Resources::RegisterType<ShopSubsystem>("ShopSubsystem");
    auto library = Engine::Object::Create<Source::Data::AircraftLibrary>();
    for (int id : {1, 2}) {
        auto aircraft = Engine::Object::Create<Source::Data::AircraftData>();
        aircraft->id = id;
        aircraft->vehicleName = "Aircraft " + std::to_string(id);
        aircraft->progression = {{0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1, 1}};
        library->aircrafts.push_back(aircraft);
    }
    // Only the second aircraft gets a product id, so unlocking it alone completes the set of store
    // aircraft.
    library->aircrafts[1]->productId = "skyvora.aircraft.two";
    Tests::BootedWorld booted(Ovreline::Core::ActorTemplate<Ovreline::Core::GameMode>(Engine::Template(
                                  "Game Mode",
                                  [&](Engine::SceneObject& root) {
                                      root.AddComponent<Source::System::BaseGameMode>()->aircraftData = library;
                                  })),
                              {systems.saveSystem, Engine::Object::Create<ShopSubsystem>()});
    auto& mode = *booted.world->GetGameMode<Source::System::BaseGameMode>();
    const auto& shop = mode.ShopSubsystem();
    ASSERT_TRUE(std::dynamic_pointer_cast<ShopSubsystem>(shop));
    EXPECT_FALSE(shop->BoughtMegaBundle());
    // No shop method is called between the two checks: the answer follows the library's current
    // state.
    library->aircrafts[1]->SetUnlockedAircraft(true);
    EXPECT_TRUE(shop->BoughtMegaBundle());
    mode.StoreGameData();
    const auto flags = mode.SaveGame()->SaveData()->ShopData()->Get<Engine::NbtCompound>("nonConsumables");
    EXPECT_EQ(flags->GetInt("boughtMegaBundle"), 1);
    // Locked again before the restore, so the library no longer makes the bundle count as bought
    // and only the stored flag can.
    library->aircrafts[1]->SetUnlockedAircraft(false);
    shop->RestoreSaveData(*mode.SaveGame()->SaveData());
    EXPECT_TRUE(shop->BoughtMegaBundle()) << "once stored, it stays bought";
}

} // namespace
