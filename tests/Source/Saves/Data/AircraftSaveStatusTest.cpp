/*
 * Checks how an aircraft's saved status is turned into a tag compound by GetSaveData and read back
 * by SetSaveData. The status name becomes the compound's own name, and the fields become its ten
 * children. Reading is all or nothing: a missing tag, a tag of another kind or an impossible date
 * throws NbtError and leaves the status unchanged, with only the date of the last test flight
 * allowed to be absent.
 */
#include "Source/Saves/Data/AircraftSaveStatus.h"

#include "Engine/Data/Nbt/NbtError.h"

#include <gtest/gtest.h>

using Source::Saves::Data::AircraftSaveStatus;

TEST(AircraftSaveStatus, SaveDataRoundTripsEveryField) {
    AircraftSaveStatus status;
    EXPECT_EQ(status.currentFuel, std::numeric_limits<float>::infinity());
    status.name = "Heron";
    // 71.5 has an exact float form, so the value read back can be compared for equality.
    status.currentFuel = 71.5f;
    // Two of the three failure flags are set and gearFail is not, so a mix-up with its neighbours
    // would show on reading.
    status.engineFail = true;
    status.flapsFail = true;
    status.SetDateOfCrash(Engine::DateTime(2026, 5, 1, 8, 0, 0, Engine::DateTimeKind::Utc));
    status.isUnlocked = true;
    status.currentLevel = 3;
    status.ownedParts = 12;
    status.hasBlueprint = true;

    std::shared_ptr<Engine::NbtCompound> saved = status.GetSaveData();
    EXPECT_EQ(saved->Name(), "Heron");
    std::vector<std::string> keys;
    for (const auto& child : saved->Children()) {
        keys.emplace_back(child->Name());
    }
    // The order of the tags is part of the expectation, not just the set of names.
    EXPECT_EQ(keys, (std::vector<std::string>{"currentFuel", "currentLevel", "ownedParts", "dateOfCrash",
                                              "dateOfLastTestFlight", "engineFail", "gearFail", "flapsFail",
                                              "isUnlocked", "hasBlueprint"}));

    AircraftSaveStatus back;
    back.SetSaveData(*saved);
    EXPECT_EQ(back.name, "Heron");
    EXPECT_EQ(back.currentFuel, 71.5f);
    EXPECT_TRUE(back.engineFail);
    EXPECT_FALSE(back.gearFail);
    EXPECT_TRUE(back.flapsFail);
    EXPECT_EQ(back.DateOfCrash(), status.DateOfCrash());
    EXPECT_EQ(back.dateOfLastTestFlight, 0);
    EXPECT_TRUE(back.isUnlocked);
    EXPECT_EQ(back.currentLevel, 3);
    EXPECT_EQ(back.ownedParts, 12);
    EXPECT_TRUE(back.hasBlueprint);
}

TEST(AircraftSaveStatus, ReadingNeedsEveryTagButTheTestFlightDate) {
    AircraftSaveStatus status;
    status.name = "Heron";
    std::shared_ptr<Engine::NbtCompound> saved = status.GetSaveData();
    saved->Remove("dateOfLastTestFlight");
    saved->SetInt("gearFail", 2);
    AircraftSaveStatus back;
    // The 5 shows that a missing date resets the field to 0 and does not leave the old value
    // standing.
    back.dateOfLastTestFlight = 5;
    back.SetSaveData(*saved);
    EXPECT_EQ(back.dateOfLastTestFlight, 0);
    EXPECT_FALSE(back.gearFail) << "a flag is true only for 1";

    // The test flight date is still missing from this compound, but the read above accepted that,
    // so the error now comes from isUnlocked.
    saved->Remove("isUnlocked");
    EXPECT_THROW(back.SetSaveData(*saved), Engine::NbtError);
    EXPECT_THROW(AircraftSaveStatus().GetSaveData(), Engine::NbtError) << "a status without a name";
}

TEST(AircraftSaveStatus, AFailedReadLeavesTheStatusAsItWasAndRefusesDatesThatNameNoDay) {
    AircraftSaveStatus written;
    written.name = "Heron";
    written.isUnlocked = true;
    // These are the nine tags a read insists on; the test flight date is left out because it may
    // be absent.
    for (const char* key : {"currentFuel", "currentLevel", "ownedParts", "dateOfCrash", "engineFail", "gearFail",
                            "flapsFail", "isUnlocked", "hasBlueprint"}) {
        SCOPED_TRACE(key);
        std::shared_ptr<Engine::NbtCompound> missing = written.GetSaveData();
        missing->Remove(key);
        AircraftSaveStatus kept;
        // A value set beforehand reveals a partial read: if fields were assigned as they were
        // read, a tag that fails late would leave the earlier ones already changed.
        kept.ownedParts = 4;
        EXPECT_THROW(kept.SetSaveData(*missing), Engine::NbtError);
        EXPECT_EQ(kept.ownedParts, 4);
        EXPECT_FALSE(kept.isUnlocked);
    }
    for (const char* key : {"dateOfCrash", "dateOfLastTestFlight"}) {
        SCOPED_TRACE(key);
        std::shared_ptr<Engine::NbtCompound> badDate = written.GetSaveData();
        // The 62 tick bits are all set and the two kind bits above them are clear, so it is the
        // tick count that is refused.
        badDate->SetLong(key, (std::int64_t{1} << 62) - 1); // past year 9999
        AircraftSaveStatus kept;
        EXPECT_THROW(kept.SetSaveData(*badDate), Engine::NbtError);
        EXPECT_EQ(kept.dateOfCrash, 0);
    }
    std::shared_ptr<Engine::NbtCompound> wrongKind = written.GetSaveData();
    // The integer tag goes first so that a float of the same name can take its place; a read does
    // not convert between number kinds.
    wrongKind->Remove("ownedParts");
    wrongKind->SetFloat("ownedParts", 2);
    EXPECT_THROW(AircraftSaveStatus().SetSaveData(*wrongKind), Engine::NbtError);
}
