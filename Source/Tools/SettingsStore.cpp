/*
 * Reads and writes player settings through a single binding, which holds the save's settings
 * compound and a pointer to the device's own settings. PrepareSettings must run first, because
 * every getter and setter reaches the compound through Settings(), which throws while nothing is
 * bound. Typed properties sit on a few tag helpers and supply the value for a missing tag. The
 * device settings are consulted only for the privacy policy.
 */
#include "Source/Tools/SettingsStore.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Log.h"
#include "Ovreline/Core/Exceptions/GameException.h"

#include <fmt/format.h>

namespace Source::Tools {

namespace {

constexpr std::string_view PrivacyPolicyKey = "IsPrivacyPolicyAccepted";

// The compound is shared, so the binding keeps it alive until the next one replaces it. The device
// is only pointed to and not owned.
struct Binding {
    std::shared_ptr<Engine::NbtCompound> settingsData;
    Engine::StoredSettings* device = nullptr;
};

Binding& Bound() {
    static Binding binding;
    return binding;
}

} // namespace

void SettingsStore::PrepareSettings(const Saves::Data::ISaveData& save, Engine::StoredSettings& device) {
    PrepareSettings(save.SettingsData(), device);
}

void SettingsStore::PrepareSettings(std::shared_ptr<Engine::NbtCompound> settingsData, Engine::StoredSettings& device) {
    // The check comes before the assignment, so a rejected null leaves the earlier binding in
    // place.
    if (settingsData == nullptr) {
        throw Ovreline::Core::Exceptions::GameException(
            "SettingsStore::PrepareSettings: bind the store to the save's settings compound "
            "(ISaveData::SettingsData), not to none");
    }
    Bound() = {std::move(settingsData), &device};
}

Engine::NbtCompound& SettingsStore::Settings() {
    if (Bound().settingsData == nullptr) {
        throw Ovreline::Core::Exceptions::GameException(
            "SettingsStore is not bound to a save yet; the game mode binds it with "
            "PrepareSettings at the start of every scene, before anything reads a setting");
    }
    return *Bound().settingsData;
}

std::int32_t SettingsStore::GetInt(std::string_view tagName, std::int32_t fallback) {
    return Settings().GetInt(tagName, fallback);
}

void SettingsStore::SetIntTag(std::string_view tagName, std::int32_t value) {
    Settings().SetInt(tagName, value);
}

void SettingsStore::SetLongTag(std::string_view tagName, std::int64_t value) {
    Settings().SetLong(tagName, value);
}

bool SettingsStore::IsPrivacyPolicyAccepted() {
    // Fetching the compound first also guards the device pointer below: an unbound store throws
    // here before that pointer is used.
    Engine::NbtCompound& settings = Settings();
    // The device value is copied only while the save has no tag, so an answer already in the save
    // wins. A device value of 1 is stored and reads as accepted; any other value is stored too but
    // reads as not accepted.
    if (!settings.Contains(PrivacyPolicyKey) && Bound().device->HasKey(PrivacyPolicyKey)) {
        SetIntTag(PrivacyPolicyKey, Bound().device->GetInt(PrivacyPolicyKey));
    }
    return GetInt(PrivacyPolicyKey, 0) == 1;
}

void SettingsStore::SetIsPrivacyPolicyAccepted(bool accepted) {
    SetIntTag(PrivacyPolicyKey, accepted ? 1 : 0);
}

// The -1 lets a caller tell a value never stored from a stored 0.
std::int32_t SettingsStore::TutorialAndManualPanelDisplayedValue() {
    return GetInt("IsReminderPanelDisplayed", -1);
}

void SettingsStore::SetTutorialAndManualPanelDisplayedValue(std::int32_t value) {
    SetIntTag("IsReminderPanelDisplayed", value);
}

std::int32_t SettingsStore::PreviousAdWatchedDay() {
    return GetInt("PreviousAdWatchedDay", -1);
}

void SettingsStore::SetPreviousAdWatchedDay(std::int32_t day) {
    SetIntTag("PreviousAdWatchedDay", day);
}

std::int32_t SettingsStore::IsPreviousAdAvailable() {
    return GetInt("IsPreviousAdAvailable", -1);
}

void SettingsStore::SetIsPreviousAdAvailable(std::int32_t value) {
    SetIntTag("IsPreviousAdAvailable", value);
}

std::int32_t SettingsStore::TutorialOnDemand() {
    return GetInt("TutorialOnDemand", 0);
}

void SettingsStore::SetTutorialOnDemand(std::int32_t value) {
    SetIntTag("TutorialOnDemand", value);
}

std::int32_t SettingsStore::IsMusicOn() {
    return GetInt("IsMusicOn", 1);
}

void SettingsStore::SetIsMusicOn(std::int32_t value) {
    SetIntTag("IsMusicOn", value);
}

std::int32_t SettingsStore::IsSfxOn() {
    return GetInt("IsSfxOn", 1);
}

void SettingsStore::SetIsSfxOn(std::int32_t value) {
    SetIntTag("IsSfxOn", value);
}

// Only 1 counts as on, so a stored 2 reads as off, while the music and effects getters return
// their raw number.
bool SettingsStore::IsHapticsOn() {
    return GetInt("IsHapticsOn", 1) == 1;
}

void SettingsStore::SetIsHapticsOn(bool on) {
    SetIntTag("IsHapticsOn", on ? 1 : 0);
}

Engine::DateTime SettingsStore::LastLandingRewardDate() {
    const std::int64_t packed = Settings().GetLong("LastLandingRewardDate", 0);
    // A number that names no date is logged and read as the default date instead of failing the
    // caller. The tag is left as it is, so the warning repeats on each read until a new date is
    // set.
    try {
        return Engine::DateTime::FromBinary(packed);
    } catch (const Engine::EngineError&) {
        Engine::Log::Warning(fmt::format(
            "settings: 'LastLandingRewardDate' holds {}, which names no date; it reads as no date", packed));
        return {};
    }
}

void SettingsStore::SetLastLandingRewardDate(Engine::DateTime date) {
    SetLongTag("LastLandingRewardDate", date.ToBinary());
}

std::int32_t SettingsStore::RewardedLandingTokens() {
    return GetInt("RewardedLandingTokens", 1);
}

void SettingsStore::SetRewardedLandingTokens(std::int32_t tokens) {
    SetIntTag("RewardedLandingTokens", tokens);
}

// A missing tag reads as not denied.
bool SettingsStore::NotificationsDenied() {
    return GetInt("NotificationsDenied", 0) == 1;
}

void SettingsStore::SetNotificationsDenied(bool denied) {
    SetIntTag("NotificationsDenied", denied ? 1 : 0);
}

} // namespace Source::Tools
