/*
 * Checks the levelling, parts, fuel and waiting-time rules of AircraftData against a small
 * three-level table. The tests share one builder and mostly write the saved state directly, then
 * read it back through getters that must clamp it to the table. Levels are indices into the
 * progression, so the highest level is the table size minus one, and an empty table has to work as
 * well. The last tests cover waits on the clock and the separation of a clone's state from its
 * source.
 */
#include "Source/Data/AircraftData.h"

#include "Engine/Device/Clock.h"
#include "Ovreline/Core/Exceptions/GameException.h"

#include <chrono>
#include <climits>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using Source::Data::AircraftData;
using Source::Data::AircraftTemplateData;
using Source::Data::LevellingProgression;
using namespace std::chrono_literals;

namespace {

/// Three levels (0 locked, 1, 2 the highest): parts 5, 8 and cash 100, 250 for the two steps.
std::shared_ptr<AircraftData> ThreeLevelAircraft(bool requireBlueprint = true) {
    auto aircraft = Engine::Object::Create<AircraftData>();
    aircraft->vehicleName = "Orvo S2";
    aircraft->requireBlueprint = requireBlueprint;
    // An entry holds the cost of leaving its level and the bonuses while on it: entry 1 asks 8
    // parts and 250 cash for the step to level 2 and adds 20 fuel. The sixth column (10, 15, 25)
    // is the collection power that gets summed. No step follows the last entry, but its 99 and 999
    // are still what the cost getters return at the highest level, so they are chosen to stand
    // out.
    aircraft->progression = {
        {5, 100, 0, 0, 0, 10, 1.0f},
        {8, 250, 20, 5, 10, 15, 1.1f},
        {99, 999, 40, 10, 20, 25, 1.25f},
    };
    return aircraft;
}

void SetState(AircraftData& aircraft, bool unlocked, int level, int parts) {
    aircraft.SetUnlockedAircraft(unlocked);
    // Written past SetCurrentLevel, which clamps to the table, so that a test can plant a level
    // such as 9 or INT_MAX as a save might hold it.
    aircraft.SavedState()->currentLevel = level;
    aircraft.SetOwnedParts(parts);
}

// Puts the real clock back when the test's scope ends, also when a failed ASSERT or an exception
// leaves it early.
struct ClockReset {
    ~ClockReset() { Engine::Clock::ResetForTests(); }
};

} // namespace

TEST(AircraftData, ProgressionReadsClampIntoTheTable) {
    // The current index is the level clamped to 0..2, the next one is level + 1 clamped the same
    // way: 2 gives 3, read as 2, and -4 gives -3, read as 0. INT_MAX + 1 would overflow, so the
    // level has to be limited before one is added.
    struct Case {
        const char* name;
        int level;
        int tableSize;
        std::optional<int> current; // index of the entry read, none for the all-zero entry
        std::optional<int> next;
    } cases[] = {
        {"locked", 0, 3, 0, 1},
        {"first level", 1, 3, 1, 2},
        {"highest", 2, 3, 2, 2},
        {"saved beyond", 7, 3, 2, 2},
        {"far beyond", INT_MAX, 3, 2, 2},
        {"negative", -4, 3, 0, 0},
        {"empty table", 1, 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto aircraft = ThreeLevelAircraft();
        aircraft->progression.resize(static_cast<std::size_t>(c.tableSize));
        aircraft->SavedState()->currentLevel = c.level;
        // Gives a copy of the expected entry, or a default one for the empty table, where there is
        // nothing to index.
        auto entry = [&](std::optional<int> index) {
            return index ? aircraft->progression[static_cast<std::size_t>(*index)] : LevellingProgression{};
        };
        EXPECT_EQ(aircraft->CurrentProgressionData(), entry(c.current));
        EXPECT_EQ(aircraft->NextProgressionData(), entry(c.next));
        EXPECT_EQ(aircraft->CashBonus(), entry(c.current).cashBonus);
        EXPECT_EQ(aircraft->NextLevelFuelCapacityBonus(), entry(c.next).fuelBonus);
    }
}

TEST(AircraftData, LevelUpUnlocksDeductsWithAFloorAndStopsAtTheHighestLevel) {
    // Flags a row leaves out are false. The deduction uses the entry of the level being left and
    // stops at 0: from level 0, 12 - 5 = 7; from level 1, 3 - 8 ends at 0. Without a blueprint
    // requirement the 8 parts stay untouched even with deduction on. Level 9 lands on 2, so a
    // level-up can also lower a saved level that lies beyond the table.
    struct Case {
        const char* name;
        bool blueprint = false;
        bool unlocked = false;
        int level;
        int parts;
        bool deduct = false;
        int levelAfter;
        int partsAfter;
    } cases[] = {
        {.name = "unlock with parts",
         .blueprint = true,
         .level = 0,
         .parts = 12,
         .deduct = true,
         .levelAfter = 1,
         .partsAfter = 7},
        {.name = "upgrade asks the parts of the level left",
         .blueprint = true,
         .unlocked = true,
         .level = 1,
         .parts = 8,
         .deduct = true,
         .levelAfter = 2,
         .partsAfter = 0},
        {.name = "fewer parts than asked end at 0",
         .blueprint = true,
         .unlocked = true,
         .level = 1,
         .parts = 3,
         .deduct = true,
         .levelAfter = 2,
         .partsAfter = 0},
        {.name = "no parts: nothing deducted",
         .blueprint = true,
         .unlocked = true,
         .level = 0,
         .parts = 0,
         .deduct = true,
         .levelAfter = 1,
         .partsAfter = 0},
        {.name = "negative parts end at 0",
         .blueprint = true,
         .unlocked = true,
         .level = 1,
         .parts = -2,
         .deduct = true,
         .levelAfter = 2,
         .partsAfter = 0},
        {.name = "reward: no deduction",
         .blueprint = true,
         .unlocked = true,
         .level = 1,
         .parts = 8,
         .levelAfter = 2,
         .partsAfter = 8},
        {.name = "non-blueprint aircraft ask no parts",
         .unlocked = true,
         .level = 1,
         .parts = 8,
         .deduct = true,
         .levelAfter = 2,
         .partsAfter = 8},
        {.name = "at the highest level: level kept, still unlocked",
         .blueprint = true,
         .level = 2,
         .parts = 0,
         .levelAfter = 2,
         .partsAfter = 0},
        {.name = "saved beyond: clamped to the highest",
         .blueprint = true,
         .unlocked = true,
         .level = 9,
         .parts = 0,
         .levelAfter = 2,
         .partsAfter = 0},
        {.name = "saved at the largest int: no overflow",
         .blueprint = true,
         .unlocked = true,
         .level = INT_MAX,
         .parts = 0,
         .levelAfter = 2,
         .partsAfter = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto aircraft = ThreeLevelAircraft(c.blueprint);
        SetState(*aircraft, c.unlocked, c.level, c.parts);
        aircraft->LevelUp(c.deduct);
        // Holds for all rows, also the two that start locked; one of those is already at the
        // highest level and gains nothing but the unlock.
        EXPECT_TRUE(aircraft->UnlockedAircraft());
        EXPECT_EQ(aircraft->CurrentLevel(), c.levelAfter);
        EXPECT_EQ(aircraft->OwnedParts(), c.partsAfter);
    }
}

TEST(AircraftData, UnlockAndUpgradeNeedTheNextStepsParts) {
    // Having exactly the required parts is enough: 5 unlocks where 4 does not, 8 upgrades where 7
    // does not. At the highest level the cap decides, so 500 parts against 99 still allow no
    // upgrade. An aircraft without a blueprint requirement reports 0 parts and 0 cash and can be
    // upgraded with nothing, but the same cap stops it at level 2.
    struct Case {
        const char* name;
        bool blueprint = false;
        bool unlocked = false;
        int level;
        int parts;
        bool canUnlock = false;
        bool canUpgrade = false;
        int requiredParts;
        int cashCost;
    } cases[] = {
        {.name = "locked, parts short", .blueprint = true, .level = 0, .parts = 4, .requiredParts = 5, .cashCost = 100},
        {.name = "locked, parts enough",
         .blueprint = true,
         .level = 0,
         .parts = 5,
         .canUnlock = true,
         .requiredParts = 5,
         .cashCost = 100},
        {.name = "level 1, parts enough",
         .blueprint = true,
         .unlocked = true,
         .level = 1,
         .parts = 8,
         .canUpgrade = true,
         .requiredParts = 8,
         .cashCost = 250},
        {.name = "level 1, parts short",
         .blueprint = true,
         .unlocked = true,
         .level = 1,
         .parts = 7,
         .requiredParts = 8,
         .cashCost = 250},
        {.name = "fully levelled",
         .blueprint = true,
         .unlocked = true,
         .level = 2,
         .parts = 500,
         .requiredParts = 99,
         .cashCost = 999},
        {.name = "non-blueprint at level 1",
         .unlocked = true,
         .level = 1,
         .parts = 0,
         .canUpgrade = true,
         .requiredParts = 0,
         .cashCost = 0},
        {.name = "non-blueprint fully levelled",
         .unlocked = true,
         .level = 2,
         .parts = 0,
         .requiredParts = 0,
         .cashCost = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto aircraft = ThreeLevelAircraft(c.blueprint);
        SetState(*aircraft, c.unlocked, c.level, c.parts);
        EXPECT_EQ(aircraft->CanBeUnlocked(), c.canUnlock);
        EXPECT_EQ(aircraft->CanBeUpgraded(), c.canUpgrade);
        EXPECT_EQ(aircraft->NextLevelRequiredParts(), c.requiredParts);
        EXPECT_EQ(aircraft->CashCost(), c.cashCost);
    }
}

TEST(AircraftData, CollectionPowerSumsTheReachedLevelsOfAnUnlockedAircraft) {
    // Adds the entries from 0 up to and including the current level: 10 + 15 = 25 at level 1, 10 +
    // 15 + 25 = 50 at level 2. Level 40 stops at the end of the table. A locked aircraft counts 0
    // whatever its level.
    struct Case {
        const char* name;
        bool unlocked = false;
        int level;
        int sum;
    } cases[] = {
        {"locked, even above level 0", false, 2, 0},
        {"level 1: entries 0 and 1", true, 1, 25},
        {"highest level", true, 2, 50},
        {"saved beyond the table: every entry", true, 40, 50},
        {"unlocked at level 0", true, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto aircraft = ThreeLevelAircraft();
        SetState(*aircraft, c.unlocked, c.level, 0);
        EXPECT_EQ(aircraft->GetCollectionPowerProgressSum(), c.sum);
        // Both getters have to agree in each row, the locked one included.
        EXPECT_EQ(aircraft->AircraftCollectionPower(), c.sum);
    }
}

TEST(AircraftData, AnEmptyTableIsFullyLevelledWithZeroBonuses) {
    auto aircraft = ThreeLevelAircraft();
    aircraft->progression.clear();
    SetState(*aircraft, true, 1, 3);

    // Size 0 minus one. Level 1 is not below that, so the aircraft counts as fully levelled and
    // cannot be upgraded.
    EXPECT_EQ(aircraft->MaxLevel(), -1);
    EXPECT_TRUE(aircraft->FullyLevelled());
    EXPECT_FALSE(aircraft->CanBeUpgraded());
    EXPECT_EQ(aircraft->LevelCollectionPower(), 0);
    EXPECT_EQ(aircraft->GetCollectionPowerProgressSum(), 0);
    EXPECT_EQ(aircraft->MechanicalFailMalus(), 0);
    // The setter clamps to the highest level, which here is -1, so the stored level itself turns
    // negative.
    aircraft->SetCurrentLevel(5);
    EXPECT_EQ(aircraft->CurrentLevel(), -1);

    const LevellingProgression added{1, 2, 3, 4, 5, 6, 7};
    // With one entry the highest level becomes 0. The stored level is still -1, and reading it
    // clamps up to entry 0, the one just added.
    aircraft->progression.push_back(added);
    EXPECT_EQ(aircraft->MaxLevel(), 0);
    EXPECT_EQ(aircraft->CurrentProgressionData(), added);
}

TEST(AircraftData, FuelNeverReadsAboveTheTankOfTheCurrentLevel) {
    auto aircraft = ThreeLevelAircraft();
    auto tuning = Engine::Object::Create<AircraftTemplateData>();
    tuning->fuelCapacity = 300;
    tuning->limits.maximumAirSpeed = 70;
    tuning->limits.maximumAltitude = 900;
    aircraft->aircraftTemplate = tuning;
    SetState(*aircraft, true, 1, 0); // level 1 adds 20 litres

    // 300 from the template plus 20 from level 1.
    EXPECT_EQ(aircraft->MaxFuelCapacity(), 320);
    EXPECT_EQ(aircraft->CurrentFuel(), 320); // a fresh status is a full tank
    aircraft->SetCurrentFuel(150);
    EXPECT_EQ(aircraft->CurrentFuel(), 150);
    // Level 2 would hold 300 + 40 = 340, so 330 fitted there. The limit is applied on reading, not
    // on writing, which is why the saved value below keeps its 330.
    aircraft->SetCurrentFuel(330); // saved at level 2's bonus, level since lowered
    EXPECT_EQ(aircraft->CurrentFuel(), 320);
    EXPECT_EQ(aircraft->SavedState()->currentFuel, 330); // stored unchanged
    // Speed and altitude are the template's limits as they are, with nothing added for the level.
    EXPECT_EQ(aircraft->MaxSpeed(), 70);
    EXPECT_EQ(aircraft->MaxAltitude(), 900);
}

TEST(AircraftData, RepairAndTestFlightWaitsFollowTheLocalClock) {
    ClockReset reset;
    // Any start will do, since the checks depend on differences alone; once set, the clock stands
    // still until it is advanced.
    Engine::Clock::SetNowForTests(std::chrono::system_clock::now());
    auto aircraft = ThreeLevelAircraft();
    // In seconds, while the ticket interval on the next line is in hours.
    aircraft->timeToRepair = 60;
    aircraft->testFlightTicketInterval = 2;

    EXPECT_FALSE(aircraft->NeedsRepair());                // the zero date
    EXPECT_TRUE(aircraft->IsTestFlightTicketAvailable()); // never test-flown

    aircraft->SetDateOfCrash(Engine::DateTime::Now());
    aircraft->SetDateOfLastTestFlight(Engine::DateTime::Now());
    Engine::Clock::AdvanceForTests(59s);
    EXPECT_TRUE(aircraft->NeedsRepair());
    EXPECT_FALSE(aircraft->IsTestFlightTicketAvailable());
    // Two hours less the 59 s gone by, 7141 s; the tolerance allows for rounding in the conversion
    // to seconds.
    EXPECT_NEAR(aircraft->TestFlightWaitTime().TotalSeconds(), 2 * 3600 - 59, 1e-3);

    // 59 + 2 = 61 s after the crash, past the 60 s repair.
    Engine::Clock::AdvanceForTests(2s);
    EXPECT_FALSE(aircraft->NeedsRepair());
    Engine::Clock::AdvanceForTests(2h);
    EXPECT_TRUE(aircraft->IsTestFlightTicketAvailable());
}

TEST(AircraftData, ACloneKeepsItsOwnSavedState) {
    auto authored = ThreeLevelAircraft();
    // Goes through the copy constructor, which must give the copy a saved state of its own:
    // sharing the pointer would let the writes below show up in the authored aircraft.
    auto copy = std::shared_ptr<AircraftData>(Engine::Object::Create<AircraftData>(*authored));
    copy->SetOwnedParts(40);
    // Levelling up also unlocks, so the authored aircraft staying locked shows that the flag is
    // separate too.
    copy->LevelUp(false);

    EXPECT_EQ(authored->OwnedParts(), 0);
    EXPECT_FALSE(authored->UnlockedAircraft());
    EXPECT_EQ(copy->progression, authored->progression);
    // A saved state is required; a null one is refused by throwing instead of being stored.
    EXPECT_THROW(copy->SetSavedState(nullptr), Ovreline::Core::Exceptions::GameException);
}
