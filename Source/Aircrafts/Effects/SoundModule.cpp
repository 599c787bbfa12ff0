/*
 * Plays the aircraft's sounds through sources that may each be unset. Short bells go through a
 * counter that a single routine works off, while the permanent bell keeps a count of requests and
 * falls silent when that count returns to zero. The flap and gear sounds share one helper that
 * leaves a playing source alone. Pausing only mutes the loops, so the counts and the playback
 * state survive it.
 */
#include "Source/Aircrafts/Effects/SoundModule.h"

#include "Ovreline/Tools/RoutineJobs.h"

#include <algorithm>

namespace Source::Aircrafts::Effects {

using Ovreline::Tools::RoutineJobs;

void SoundModule::BeginPlay() {
    ActorComponent::BeginPlay();
    if (permanentAlarm) {
        permanentAlarm->SetLoop(true);
    }
    if (shortAlarm) {
        shortAlarm->SetLoop(false);
    }
    if (flapsServoSound) {
        flapsServoSound->SetLoop(false);
    }
}

void SoundModule::StartPlayEngineSound() {
    if (engineSoundSource) {
        engineSoundSource->SetLoop(true);
        engineSoundSource->Play();
        // Undoes whatever pitch AdjustEngineSoundPitch left from the previous run.
        engineSoundSource->SetPitch(1);
    }
}

void SoundModule::StopPlayEngineSound() {
    if (engineSoundSource) {
        engineSoundSource->Stop();
    }
}

void SoundModule::AdjustEngineSoundPitch(float newPitch) {
    if (!engineSoundSource) {
        return;
    }
    // Every frame asks; the device hears only of a change.
    const float clamped = std::clamp(newPitch, ::Engine::SoundSettings::MinPitch, ::Engine::SoundSettings::MaxPitch);
    // Compares the clamped value, so a request that stays beyond the maximum reaches the source
    // once and not on every call.
    if (clamped != engineSoundSource->GetPitch()) {
        engineSoundSource->SetPitch(clamped);
    }
}

void SoundModule::PlayUnlessPlaying(const ::Engine::Ref<::Engine::SoundSource>& source) {
    if (source && !source->IsPlaying()) {
        source->Play();
    }
}

void SoundModule::PlayFlapsServo() {
    PlayUnlessPlaying(flapsServoSound);
}

void SoundModule::PlayGearHydraulics() {
    PlayUnlessPlaying(gearSound);
}

void SoundModule::TriggerShortBell() {
    ++shortBellsRequested;
    // Only the bell that finds the queue empty starts the routine; later ones just raise the
    // count. Three quick calls give one routine that plays 3 x 8 = 24 clips with the default
    // repeats.
    if (queuedShortBells++ == 0) {
        RoutineJobs::RestartJob(PlayShortAlarm(::Engine::Ref<SoundModule>(*this)), alarmTicker);
    }
}

::Engine::Routine SoundModule::PlayShortAlarm(::Engine::Ref<SoundModule> self) {
    while (self && self->queuedShortBells > 0) {
        for (int i = 0; i < self->shortAlarmRepeats; ++i) {
            const ::Engine::Ref<::Engine::SoundSource> bell = self->shortAlarm;
            if (bell) {
                bell->Play();
            }
            const float length = bell ? bell->ClipLength() : 0;
            // A missing clip still rings its repeats one frame each, so the queue drains as it would.
            if (length > 0) {
                co_await ::Engine::WaitForSeconds{length};
            } else {
                co_await ::Engine::WaitForNextFrame{};
            }
            // The module may have been destroyed during the wait, so self is tested again before
            // its members are touched.
            if (!self) {
                co_return;
            }
            if (bell) {
                bell->Stop();
            }
        }
        // Counted down only after the full run, so the ringing bell is still in the queue. A
        // trigger during the last run therefore sees a nonzero count, starts no second routine and
        // is picked up by the while loop.
        self->queuedShortBells = std::max(0, self->queuedShortBells - 1);
    }
}

void SoundModule::TriggerPermanentBell() {
    ++permanentAlarms;
    if (permanentAlarm) {
        permanentAlarm->SetLoop(true);
        if (!permanentAlarm->IsPlaying()) {
            permanentAlarm->Play();
        }
    }
}

void SoundModule::StopPermanentBell() {
    // The floor at zero keeps a surplus stop, such as one after ForceStopPermanentBell, from
    // cancelling out a later request.
    permanentAlarms = std::max(0, permanentAlarms - 1);
    if (permanentAlarms == 0 && permanentAlarm) {
        permanentAlarm->Stop();
    }
}

void SoundModule::ForceStopPermanentBell() {
    permanentAlarms = 0;
    if (permanentAlarm) {
        permanentAlarm->Stop();
    }
}

void SoundModule::MuteLoops(bool muted) {
    if (engineSoundSource) {
        engineSoundSource->SetMute(muted);
    }
    if (permanentAlarm) {
        permanentAlarm->SetMute(muted);
    }
}

void SoundModule::PausePermanentSounds() {
    MuteLoops(true);
}

void SoundModule::ResumePermanentSounds() {
    MuteLoops(false);
}

} // namespace Source::Aircrafts::Effects
