/*
 * Keeps one audio service for the process and holds its three switches in step between the
 * settings store and the output devices. OnCreated either installs the component and applies the
 * stored switches, or marks it as a duplicate and destroys its object. Each TurnOn or TurnOff call
 * writes the setting and then changes the device, so the choice takes effect at once and is there
 * for the next start.
 */
#include "Source/System/AudioManager.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tools/SettingsStore.h"

namespace Source::System {

using Tools::SettingsStore;

bool AudioManager::IsMusicOn() {
    // The music and effects switches are stored as numbers, and any value other than 1 reads as
    // off; the haptics switch is a plain bool.
    return SettingsStore::IsMusicOn() == 1;
}

bool AudioManager::IsSFXOn() {
    return SettingsStore::IsSfxOn() == 1;
}

bool AudioManager::IsHapticsOn() {
    return SettingsStore::IsHapticsOn();
}

void AudioManager::OnCreated() {
    Component::OnCreated();
    if (Tools::ServiceInstance<IAudioManager>::Exists()) {
        // The flag keeps OnStarted and Play idle on the rejected copy, should either still be
        // called before the object is gone.
        duplicate = true;
        Engine::Destroy(GetSceneObject());
        return;
    }
    Tools::ServiceInstance<IAudioManager>::Install(std::dynamic_pointer_cast<IAudioManager>(shared_from_this()));
    Engine::SceneManager::DontDestroyOnLoad(GetSceneObject());
    // Before the first frame too: something may play before this component starts.
    ApplyStoredSwitches();
}

void AudioManager::OnStarted() {
    Component::OnStarted();
    if (!duplicate) {
        ApplyStoredSwitches();
    }
}

void AudioManager::ApplyStoredSwitches() {
    Engine::AudioDevice& device = Engine::Audio::Device();
    device.SetMuted(Engine::AudioTrack::Music, !IsMusicOn());
    device.SetMuted(Engine::AudioTrack::Effects, !IsSFXOn());
    Engine::Haptics::SetEnabled(IsHapticsOn());
}

void AudioManager::TurnOnMusic() {
    SettingsStore::SetIsMusicOn(1);
    Engine::Audio::Device().SetMuted(Engine::AudioTrack::Music, false);
}

void AudioManager::TurnOffMusic() {
    SettingsStore::SetIsMusicOn(0);
    Engine::Audio::Device().SetMuted(Engine::AudioTrack::Music, true);
}

void AudioManager::TurnOnSfx() {
    SettingsStore::SetIsSfxOn(1);
    Engine::Audio::Device().SetMuted(Engine::AudioTrack::Effects, false);
}

void AudioManager::TurnOffSfx() {
    SettingsStore::SetIsSfxOn(0);
    Engine::Audio::Device().SetMuted(Engine::AudioTrack::Effects, true);
}

void AudioManager::TurnOnHaptics() {
    SettingsStore::SetIsHapticsOn(true);
    Engine::Haptics::SetEnabled(true);
}

void AudioManager::TurnOffHaptics() {
    SettingsStore::SetIsHapticsOn(false);
    Engine::Haptics::SetEnabled(false);
}

void AudioManager::PlayHaptic(const Engine::HapticClip& clip, Engine::HapticPreset fallback) {
    if (!IsHapticsOn()) {
        return;
    }
    // The desktop's motors play every clip, so the fallback preset is never needed here.
    (void)fallback;
    Engine::Haptics::PlayClip(clip, HapticOutputLevel);
}

// No switch is tested here because muting is done per track on the device. The game result and
// gift sounds use the Music track, so turning music off silences them too.
void AudioManager::Play(const std::shared_ptr<const Engine::AudioClip>& clip, Engine::AudioTrack track) const {
    if (duplicate) {
        return;
    }
    Engine::Audio::Device().PlayOnce(clip, 1, track);
}

} // namespace Source::System
