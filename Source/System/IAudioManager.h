#pragma once

#include "Engine/Device/Haptics.h"

namespace Source::System {

/// The process-wide audio manager as the game modes, cockpit and screens reach it
/// (Tools::ServiceInstance<IAudioManager>); the base game mode spawns one from its template when none is installed.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;
    /// The flight-success or flight-failure jingle, once, on the music track.
    virtual void PlayGameSuccess() = 0;
    virtual void PlayGameFailed() = 0;
    /// The daily gift's jingle, once, on the music track.
    virtual void PlayReceiveGift() = 0;
    /// The interface click, once, on the effects track.
    virtual void ButtonClickSound() = 0;
    /// A store purchase's outcome, once, on the effects track.
    virtual void PlayIAPPurchasedSuccessSound() = 0;
    virtual void PlayIAPPurchaseFailedSound() = 0;
    /// Store the player's switch in the save's settings, then apply it: the music track, the effects track, the
    /// haptics output.
    virtual void TurnOnMusic() = 0;
    virtual void TurnOffMusic() = 0;
    virtual void TurnOnSfx() = 0;
    virtual void TurnOffSfx() = 0;
    virtual void TurnOnHaptics() = 0;
    virtual void TurnOffHaptics() = 0;
    /// Plays the clip (or `fallback` where the device cannot) while the player's haptics switch is on.
    virtual void PlayHaptic(const Engine::HapticClip& clip, Engine::HapticPreset fallback) = 0;
};

} // namespace Source::System
