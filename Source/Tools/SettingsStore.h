#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Data/Nbt/NbtCompound.h"
#include "Engine/Device/StoredSettings.h"
#include "Source/Saves/Data/ISaveData.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Source::Tools {

/// The player's settings and small counters, kept as tags of the save's "playerPrefs" compound so that they travel
/// with the save. The game mode binds the store to the current save at every scene start; every property reads and
/// writes the bound compound directly (nothing cached), and a write reaches the disk with the next save. A tag of
/// an unexpected kind throws Engine::NbtError to the caller. Main thread only.
class SettingsStore {
public:
    SettingsStore() = delete;

    /// Binds the store to the view's "playerPrefs" compound (ISaveData::SettingsData). `device` is the device's
    /// stored settings, read for the privacy-policy acceptance older versions kept there; it must outlive the
    /// binding.
    static void PrepareSettings(const Saves::Data::ISaveData& save,
                                Engine::StoredSettings& device = Engine::StoredSettings::Instance());
    /// The same with the compound itself.
    static void PrepareSettings(std::shared_ptr<Engine::NbtCompound> settingsData,
                                Engine::StoredSettings& device = Engine::StoredSettings::Instance());

    /// Missing: the device's stored "IsPrivacyPolicyAccepted" is copied into the save first, when it has one.
    static bool IsPrivacyPolicyAccepted();
    static void SetIsPrivacyPolicyAccepted(bool accepted);
    /// Tag "IsReminderPanelDisplayed"; -1 when missing.
    static std::int32_t TutorialAndManualPanelDisplayedValue();
    static void SetTutorialAndManualPanelDisplayedValue(std::int32_t value);
    /// -1 when missing.
    static std::int32_t PreviousAdWatchedDay();
    static void SetPreviousAdWatchedDay(std::int32_t day);
    /// -1 when missing.
    static std::int32_t IsPreviousAdAvailable();
    static void SetIsPreviousAdAvailable(std::int32_t value);
    /// 0 when missing.
    static std::int32_t TutorialOnDemand();
    static void SetTutorialOnDemand(std::int32_t value);
    /// 1 when missing.
    static std::int32_t IsMusicOn();
    static void SetIsMusicOn(std::int32_t value);
    /// 1 when missing.
    static std::int32_t IsSfxOn();
    static void SetIsSfxOn(std::int32_t value);
    /// True when missing, and for the int 1; false for any other int.
    static bool IsHapticsOn();
    static void SetIsHapticsOn(bool on);
    /// The zero date when missing (or when the stored value names no date, with a warning).
    static Engine::DateTime LastLandingRewardDate();
    static void SetLastLandingRewardDate(Engine::DateTime date);
    /// 1 when missing.
    static std::int32_t RewardedLandingTokens();
    static void SetRewardedLandingTokens(std::int32_t tokens);
    static bool NotificationsDenied();
    static void SetNotificationsDenied(bool denied);

private:
    static Engine::NbtCompound& Settings();
    static std::int32_t GetInt(std::string_view tagName, std::int32_t fallback);
    static void SetIntTag(std::string_view tagName, std::int32_t value);
    static void SetLongTag(std::string_view tagName, std::int64_t value);
};

} // namespace Source::Tools
