#pragma once

#include <string>

namespace Source::System {

/// A vibration pattern by name, as the haptics service loads it.
struct HapticClip {
    std::string name;
};

/// What a device without clip playback plays instead.
enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

/// The process-wide audio manager as the game modes and cockpit reach it (Tools::ServiceInstance<IAudioManager>);
/// the base game mode spawns one from its template when none is installed.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;
    /// The flight-success or flight-failure clip, once, on the music track.
    virtual void PlayGameSuccess() = 0;
    virtual void PlayGameFailed() = 0;
    /// The interface click, once, on the effects channel.
    virtual void ButtonClickSound() = 0;
    /// Store the player's haptics switch in the save's settings and switch the haptics output.
    virtual void TurnOnHaptics() = 0;
    virtual void TurnOffHaptics() = 0;
    /// Plays the clip (or `fallback` where the device cannot) while the player's haptics switch is on.
    virtual void PlayHaptic(const HapticClip& clip, HapticPreset fallback) = 0;
};

} // namespace Source::System
