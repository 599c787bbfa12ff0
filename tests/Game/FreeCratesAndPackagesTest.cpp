/*
 * Checks the free-crate stock and the aircraft packages from two sides. The first test runs the
 * whole game with two console actions and then reads the save it left; the second stays inside a
 * menu scene, where it moves a held clock and watches the two timers run out. The subsystems act
 * on the clock when frames are stepped, so each move of the clock is followed by a few frames.
 */
#include "Content/RegisterContent.h"
#include "Engine/Data/Nbt/NbtCompound.h"
#include "Engine/Data/Resources.h"
#include "Engine/Device/Clock.h"
#include "Source/AircraftPackages/AircraftPackagesGeneratedEvent.h"
#include "Source/AircraftPackages/AircraftPackagesSubSystem.h"
#include "Source/Crates/CrateSubsystem.h"
#include "Source/Data/AircraftPackageCollection.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/System/DebugConsole.h"
#include "tests/Game/MenuScene.h"
#include "tests/Support/GameProcess.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/TempDataFolder.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace {

// A new game's run with the two console actions: the save holds one package of each group, each for another
// aircraft, and a full free-crate stock with its date.
TEST(Skyvora, ANewGamesPackagesAndFreeCratesReachTheSave) {
    // Declared first, so the folder is destroyed last, after the save file that is read below.
    Tests::TempDataFolder data;
    // The save is written as the game quits, so the run must have ended, and ended with 0, before
    // the file is opened.
    ASSERT_EQ(Tests::RunSkyvora(data.Path(), {.frames = 200,
                                              .extra = {"--console", "GenerateAircraftPackages@60", "--console",
                                                        "FillFreeCrates@61"}}),
              0);
    Source::Saves::Model::SaveFile file(4);
    ASSERT_TRUE(file.Open()) << "the quit wrote no save";
    const Source::Saves::Data::SaveDataV4 saved(file);

    // The game's own run is over; this engine is here to load the package collection, against
    // which the saved ids are looked up.
    Tests::HeadlessEngine engine;
    Content::RegisterContent();
    const auto collection =
        Engine::Resources::Load<Source::Data::AircraftPackageCollection>("AircraftPackageCollection");
    const auto ids = saved.CurrentAircraftPackages();
    ASSERT_EQ(ids.size(), 3u);
    std::set<const Source::Data::AircraftData*> aircraft;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        // Groups count from 1 and the saved ids from index 0, so `ids[0]` must be found in group 1
        // and `ids[2]` in group 3.
        const auto* group = collection->GetWeightedPackagesByGroup(static_cast<std::int32_t>(i + 1));
        ASSERT_NE(group, nullptr);
        const auto found = std::find_if(group->begin(), group->end(),
                                        [&](const auto& entry) { return entry.AircraftPackage()->Id() == ids[i]; });
        ASSERT_NE(found, group->end()) << "not of group " << i + 1;
        // The set compares addresses of the shared aircraft data, so two packages for the same
        // aircraft would leave fewer than three entries.
        aircraft.insert(found->AircraftPackage()->AircraftData().get());
    }
    EXPECT_EQ(aircraft.size(), 3u);
    EXPECT_EQ(saved.AircraftPackagesBought(), (std::vector<bool>{false, false, false}));

    const auto misc = file.Get("miscData", true);
    ASSERT_NE(misc, nullptr);
    EXPECT_EQ(misc->GetValue<Engine::NbtInt>("availableFreeCrates"), 3);
    // The dates depend on when the run took place, so the test asks just whether they were
    // written.
    EXPECT_TRUE(misc->GetValue<Engine::NbtLong>("dateOfFreeCrateGeneration").has_value());
    const auto task = file.Get("taskData", true);
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(task->GetValue<Engine::NbtLong>("dateOfLastAircraftPackageGeneration").has_value());
}

// Counts the draws made during its own lifetime. The subscription names this object, which is why
// it cannot be copied.
struct PackageDraws {
    PackageDraws() { Source::AircraftPackages::AircraftPackagesGeneratedEvent::Register(*this, &PackageDraws::On); }
    ~PackageDraws() { Source::AircraftPackages::AircraftPackagesGeneratedEvent::Unregister(*this, &PackageDraws::On); }
    PackageDraws(const PackageDraws&) = delete;
    PackageDraws& operator=(const PackageDraws&) = delete;
    void On(const Source::AircraftPackages::AircraftPackagesGeneratedEvent&) { ++count; }
    int count = 0;
};

// The menu's console actions move the timers of the free crates and the packages, which the next checks follow.
TEST(MenuCheats, TheCrateAndPackageTimersRunOutWhenTheConsoleSays) {
    // The clock is held before the menu is built, so the subsystems start from this moment and
    // time passes only where the test advances it.
    Engine::Clock::SetNowForTests(std::chrono::sys_days{std::chrono::year{2026} / 6 / 2} + std::chrono::hours(10));
    {
        Tests::MenuScene menu;
        auto& console = Source::System::DebugConsole::Instance();
        const auto world = menu.Mode().GetWorld();
        const auto crates = world->GetSubsystem<Source::Crates::CrateSubsystem>();
        const auto packages = world->GetSubsystem<Source::AircraftPackages::AircraftPackagesSubSystem>();
        ASSERT_TRUE(crates && packages);
        EXPECT_EQ(crates->CurrentFreeCrateAmount(), 3); // a new player
        EXPECT_EQ(packages->CurrentPackages().size(), 3u);

        // Claiming takes the stock from 3 to 2. The console action then brings the timer close to
        // its end without ending it: two frames later the stock is still 2, and 60 seconds on it
        // is 3 again.
        ASSERT_TRUE(crates->ClaimFreeCrate());
        ASSERT_TRUE(console.RunAction("ExpireFreeCrateTimerSoon"));
        menu.engine.StepFrames(2);
        EXPECT_EQ(crates->CurrentFreeCrateAmount(), 2);
        Engine::Clock::AdvanceForTests(std::chrono::seconds(60));
        menu.engine.StepFrames(2);
        EXPECT_EQ(crates->CurrentFreeCrateAmount(), 3);

        // Two claims leave one crate, so the action has to add two at once and not a single one.
        ASSERT_TRUE(crates->ClaimFreeCrate());
        ASSERT_TRUE(crates->ClaimFreeCrate());
        ASSERT_TRUE(console.RunAction("FillFreeCrates"));
        menu.engine.StepFrames(2);
        EXPECT_EQ(crates->CurrentFreeCrateAmount(), 3);

        // Created after the menu drew its first packages, so the count starts at zero and the
        // console's draw is number 1.
        PackageDraws draws;
        ASSERT_TRUE(console.RunAction("GenerateAircraftPackages"));
        EXPECT_EQ(draws.count, 1);
        ASSERT_TRUE(console.RunAction("AlmostExpireAircraftPackages"));
        Engine::Clock::AdvanceForTests(std::chrono::seconds(10));
        menu.engine.StepFrames(2);
        EXPECT_EQ(draws.count, 1); // exactly one period: not yet
        // A draw needs more than a full period to have passed. Ten seconds reach the period
        // exactly and draw nothing; the eleventh goes beyond it and brings the count to 2.
        Engine::Clock::AdvanceForTests(std::chrono::seconds(1));
        menu.engine.StepFrames(2);
        EXPECT_EQ(draws.count, 2);
    }
    // The menu is gone by the end of the inner block, so no subsystem sees the clock jump back.
    Engine::Clock::ResetForTests();
}

} // namespace
