#pragma once

#include <functional>
#include <vector>

namespace Engine {

/// Vibrations the game knows by name.
enum class HapticPreset { Selection, LightImpact, MediumImpact, HeavyImpact, Success, Warning, Failure };

/// A vibration made of steps, each held for its seconds: amplitude 0..1 (0 is a pause), frequency 0..1 from a low
/// rumble to a sharp buzz.
struct HapticClip {
    struct Step {
        float amplitude = 0;
        float frequency = 0;
        float seconds = 0;
    };
    std::vector<Step> steps;

    static HapticClip Preset(HapticPreset preset);
    float LengthSeconds() const;
};

/// The haptics service: plays presets, clips at an output level and constant vibrations. On the desktop it rumbles
/// a connected game controller (its low motor for low frequencies, its high motor for high ones); elsewhere it does
/// nothing but record. Switched off (the player's setting), it plays nothing. A new vibration replaces the one
/// playing. Steps advance with real time. Main thread only.
class Haptics {
public:
    /// What went to the motors: `low` and `high` 0..1 for `seconds` (0 and 0 stop them).
    struct Rumble {
        float low = 0;
        float high = 0;
        float seconds = 0;
    };
    using Motor = std::function<void(const Rumble& rumble)>;

    static bool IsEnabled();
    /// Switching off stops what plays.
    static void SetEnabled(bool enabled);

    static void PlayPreset(HapticPreset preset);
    /// `outputLevel` 0..1 scales every amplitude.
    static void PlayClip(const HapticClip& clip, float outputLevel = 1);
    static void PlayConstant(float amplitude, float frequency, float seconds);
    static void Stop();
    static bool IsPlaying();

    /// Every rumble given to the motors, oldest first (kept also when no motor is there).
    static const std::vector<Rumble>& History();
    static void ClearHistory();

    /// The platform's: where rumbles go (none records only), and the frame's real time, which moves the steps on.
    static void SetMotor(Motor motor);
    static void Update(float realSeconds);
};

} // namespace Engine
