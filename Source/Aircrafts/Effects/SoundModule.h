#pragma once

#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Loop/RoutineHost.h"
#include "Ovreline/Core/Components/ActorComponent.h"

#include <cstdint>

namespace Source::Aircrafts::Effects {

/// The aircraft's sound board: the engine loop, the warning bells (short bells queued and rung in runs, the
/// permanent bell counted so that each warning that asked for it must let it go), the flap servo and the gear
/// hydraulics.
class SoundModule : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the aircraft template.
    ::Engine::Ref<::Engine::SoundSource> engineSoundSource;
    ::Engine::Ref<::Engine::SoundSource> permanentAlarm;
    ::Engine::Ref<::Engine::SoundSource> shortAlarm;
    /// Clips rung per short bell.
    int shortAlarmRepeats = 8;
    ::Engine::Ref<::Engine::SoundSource> flapsServoSound;
    ::Engine::Ref<::Engine::SoundSource> gearSound;

    /// The engine loop from its start, at pitch 1.
    void StartPlayEngineSound();
    void StopPlayEngineSound();
    /// Changes the source only when the (clamped) pitch differs from the one it has.
    void AdjustEngineSoundPitch(float newPitch);
    /// Neither restarts a sound that still plays.
    void PlayFlapsServo();
    void PlayGearHydraulics();
    /// Queued behind a run that rings.
    void TriggerShortBell();
    void TriggerPermanentBell();
    /// Silent once every permanent request was stopped.
    void StopPermanentBell();
    void ForceStopPermanentBell();
    /// Mutes the engine loop and the permanent alarm; a short-bell run rings on.
    void PausePermanentSounds();
    void ResumePermanentSounds();

    int PermanentAlarms() const { return permanentAlarms; }
    /// Short bells asked for since the program started, by every aircraft: what a benchmark counts.
    static std::uint64_t ShortBellsRequested() { return shortBellsRequested; }
    int QueuedShortBells() const { return queuedShortBells; }

    void BeginPlay() override;

private:
    static ::Engine::Routine PlayShortAlarm(::Engine::Ref<SoundModule> self);
    static void PlayUnlessPlaying(const ::Engine::Ref<::Engine::SoundSource>& source);
    void MuteLoops(bool muted);

    ::Engine::RoutineHandle alarmTicker;
    int permanentAlarms = 0;
    int queuedShortBells = 0;
    static inline std::uint64_t shortBellsRequested = 0;
};

} // namespace Source::Aircrafts::Effects
