/*
 * Checks typed accessors that read and write tags of a save's compound and fall back to defaults
 * while a tag is absent. The store is static: PrepareSettings binds it to a compound and a device
 * store, and later calls work on that binding, so each test binds before it reads. Privacy
 * acceptance is the one setting here that also looks at the device store. The last test sends the
 * settings through a save file and binds the result.
 */
#include "Source/Tools/SettingsStore.h"

#include "Engine/Data/Nbt/NbtError.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "tests/Source/Data/DataDoubles.h"
#include "tests/Support/TempDataFolder.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

using Source::Tools::SettingsStore;

namespace {

/// A fresh "playerPrefs" compound bound to the store, beside a device store in a folder of its own.
class SettingsStoreTest : public ::testing::Test {
protected:
    // The body runs after the members below are built, so both arguments exist by the time they
    // are bound.
    SettingsStoreTest() { SettingsStore::PrepareSettings(settings, device); }

    // Must stay ahead of device, which takes its path from it: members are built in this order and
    // destroyed in reverse.
    Tests::TempDir folder;
    Engine::StoredSettings device{folder / "settings.json"};
    std::shared_ptr<Engine::NbtCompound> settings = std::make_shared<Engine::NbtCompound>("playerPrefs");
};

} // namespace

TEST_F(SettingsStoreTest, ANewGameReadsEveryDefaultAndWritesNothing) {
    EXPECT_FALSE(SettingsStore::IsPrivacyPolicyAccepted());
    EXPECT_EQ(SettingsStore::TutorialAndManualPanelDisplayedValue(), -1);
    EXPECT_EQ(SettingsStore::PreviousAdWatchedDay(), -1);
    EXPECT_EQ(SettingsStore::IsPreviousAdAvailable(), -1);
    EXPECT_EQ(SettingsStore::TutorialOnDemand(), 0);
    EXPECT_EQ(SettingsStore::IsMusicOn(), 1);
    EXPECT_EQ(SettingsStore::IsSfxOn(), 1);
    EXPECT_TRUE(SettingsStore::IsHapticsOn());
    EXPECT_EQ(SettingsStore::LastLandingRewardDate(), Engine::DateTime());
    EXPECT_EQ(SettingsStore::LastLandingRewardDate().Kind(), Engine::DateTimeKind::Unspecified);
    EXPECT_EQ(SettingsStore::RewardedLandingTokens(), 1);
    EXPECT_FALSE(SettingsStore::NotificationsDenied());
    // Reading a default must not create its tag, or a new game's save would fill up just by being
    // looked at.
    EXPECT_EQ(settings->Count(), 0u);
}

TEST_F(SettingsStoreTest, WritesGoStraightIntoTheSavesCompound) {
    SettingsStore::SetIsHapticsOn(false);
    EXPECT_EQ(settings->GetInt("IsHapticsOn"), 0);
    EXPECT_FALSE(SettingsStore::IsHapticsOn());
    // Being nonzero is not enough to count as on: 2 reads as off.
    settings->SetInt("IsHapticsOn", 2);
    EXPECT_FALSE(SettingsStore::IsHapticsOn());

    SettingsStore::SetTutorialAndManualPanelDisplayedValue(3);
    // The tag's name differs from the accessor's. Values already saved sit under this name, so
    // changing it would lose them.
    EXPECT_EQ(settings->GetInt("IsReminderPanelDisplayed"), 3);
    SettingsStore::SetTutorialAndManualPanelDisplayedValue(4); // in place
    // The two tags are this one and IsHapticsOn; the second write replaced the value and added
    // nothing.
    EXPECT_EQ(settings->Count(), 2u);
    EXPECT_EQ(SettingsStore::TutorialAndManualPanelDisplayedValue(), 4);

    const Engine::DateTime landing(2024, 6, 1, 9, 30, 0, Engine::DateTimeKind::Utc);
    SettingsStore::SetLastLandingRewardDate(landing);
    // The date is kept as its packed number, which holds the kind along with the ticks.
    EXPECT_EQ(settings->GetLong("LastLandingRewardDate"), landing.ToBinary());
    EXPECT_EQ(SettingsStore::LastLandingRewardDate(), landing);

    SettingsStore::SetNotificationsDenied(true);
    SettingsStore::SetRewardedLandingTokens(6);
    SettingsStore::SetIsMusicOn(0);
    EXPECT_TRUE(SettingsStore::NotificationsDenied());
    EXPECT_EQ(SettingsStore::RewardedLandingTokens(), 6);
    EXPECT_EQ(SettingsStore::IsMusicOn(), 0);
}

TEST_F(SettingsStoreTest, PrivacyAcceptanceIsCopiedOnceFromTheDevicesStoredSettings) {
    device.SetInt("IsPrivacyPolicyAccepted", 1);
    // The compound has no such tag yet, so this read takes the device's 1 and also writes it into
    // the compound.
    EXPECT_TRUE(SettingsStore::IsPrivacyPolicyAccepted());
    EXPECT_EQ(settings->GetInt("IsPrivacyPolicyAccepted"), 1);

    SettingsStore::SetIsPrivacyPolicyAccepted(false); // the save's tag alone counts from now on
    EXPECT_FALSE(SettingsStore::IsPrivacyPolicyAccepted());
    EXPECT_EQ(device.GetInt("IsPrivacyPolicyAccepted"), 1); // never written
}

TEST_F(SettingsStoreTest, ABadTagIsReportedToTheCaller) {
    // A long where an int is expected is not converted. The setter throws too, so it cannot
    // replace a tag of the wrong type.
    settings->SetLong("IsMusicOn", 1);
    EXPECT_THROW(SettingsStore::IsMusicOn(), Engine::NbtError);
    EXPECT_THROW(SettingsStore::SetIsMusicOn(0), Engine::NbtError);
    // The tag has the right type this time, but its 62 tick bits are all set, far more than a date
    // can hold. The getter then answers with the default date instead of throwing.
    settings->SetLong("LastLandingRewardDate", (std::int64_t{1} << 62) - 1); // past year 9999
    EXPECT_EQ(SettingsStore::LastLandingRewardDate(), Engine::DateTime());
}

TEST(SettingsStore, ABindingToNoneIsRefused) {
    Tests::TempDir folder;
    Engine::StoredSettings device(folder / "settings.json");
    EXPECT_THROW(SettingsStore::PrepareSettings(nullptr, device), Ovreline::Core::Exceptions::GameException);
}

TEST(SettingsStore, SettingsTravelWithTheSaveFile) {
    Tests::TempDataFolder data;
    Engine::StoredSettings device(data / "device.json");
    Source::Saves::Data::SaveDataV4 newGame;
    SettingsStore::PrepareSettings(newGame, device);
    SettingsStore::SetIsHapticsOn(false);
    SettingsStore::SetRewardedLandingTokens(4);
    const Engine::DateTime landing(2026, 1, 2, 3, 4, 5, Engine::DateTimeKind::Utc);
    SettingsStore::SetLastLandingRewardDate(landing);
    EXPECT_EQ(newGame.SettingsData()->GetInt("RewardedLandingTokens"), 4);

    auto saved = Tests::ThroughTheSaveFile(newGame);
    // The save read back has a compound of its own. Without binding again, the checks below would
    // read newGame and prove nothing about the file.
    SettingsStore::PrepareSettings(*saved, device);
    EXPECT_FALSE(SettingsStore::IsHapticsOn());
    EXPECT_EQ(SettingsStore::RewardedLandingTokens(), 4);
    EXPECT_EQ(SettingsStore::LastLandingRewardDate(), landing);
    // Never set before saving, so it still reads as its default after the round trip.
    EXPECT_EQ(SettingsStore::IsSfxOn(), 1);
}
