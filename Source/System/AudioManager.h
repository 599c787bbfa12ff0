#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Scene/Component.h"
#include "Source/System/IAudioManager.h"

#include <memory>

namespace Source::System {

/// The process-wide player of the interface and result sounds, of haptic clips, and the keeper of the music,
/// effects and haptics switches (the save's "IsMusicOn", "IsSfxOn", "IsHapticsOn"). The first one made installs
/// itself and survives scene loads; a later one destroys itself at once. At its start the stored switches are
/// applied to the tracks and the haptics output, before anything plays. Main thread only.
class AudioManager : public Engine::Component, public IAudioManager {
public:
    // Set by its template (Content/Templates/GameModeTemplates.cpp).
    std::shared_ptr<const Engine::AudioClip> uiClick;
    std::shared_ptr<const Engine::AudioClip> purchaseSuccess;
    std::shared_ptr<const Engine::AudioClip> purchaseFailed;
    std::shared_ptr<const Engine::AudioClip> gameSuccess;
    std::shared_ptr<const Engine::AudioClip> gameFailed;
    std::shared_ptr<const Engine::AudioClip> receiveGift;

    /// The stored switches: missing tags read as on.
    static bool IsMusicOn();
    static bool IsSFXOn();
    static bool IsHapticsOn();

    void PlayGameSuccess() override { Play(gameSuccess, Engine::AudioTrack::Music); }
    void PlayGameFailed() override { Play(gameFailed, Engine::AudioTrack::Music); }
    void PlayReceiveGift() override { Play(receiveGift, Engine::AudioTrack::Music); }
    void ButtonClickSound() override { Play(uiClick, Engine::AudioTrack::Effects); }
    void PlayIAPPurchasedSuccessSound() override { Play(purchaseSuccess, Engine::AudioTrack::Effects); }
    void PlayIAPPurchaseFailedSound() override { Play(purchaseFailed, Engine::AudioTrack::Effects); }
    void TurnOnMusic() override;
    void TurnOffMusic() override;
    void TurnOnSfx() override;
    void TurnOffSfx() override;
    void TurnOnHaptics() override;
    void TurnOffHaptics() override;
    void PlayHaptic(const Engine::HapticClip& clip, Engine::HapticPreset fallback) override;

    void OnCreated() override;
    void OnStarted() override;

    /// The output level of every haptic clip.
    static constexpr float HapticOutputLevel = 0.5f;

private:
    /// The stored switches onto the tracks and the haptics output.
    static void ApplyStoredSwitches();
    void Play(const std::shared_ptr<const Engine::AudioClip>& clip, Engine::AudioTrack track) const;

    bool duplicate = false;
};

} // namespace Source::System
