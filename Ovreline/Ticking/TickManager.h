#pragma once

#include "Ovreline/Core/IInitialise.h"
#include "Ovreline/Ticking/GuardedPointer.h"
#include "Ovreline/Ticking/TickFunc.h"
#include "Ovreline/Ticking/TickList.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace Ovreline::Ticking {

/// A world's ticking: three lists of tick functions (frame, late frame, physics step) and the queue of late
/// begin-plays, driven by the world's FrameTicker.
///
/// Within one engine frame: the physics list once per fixed step; then Tick applies the queued removals, then the
/// queued additions (re-sorting each list that grew), and runs the frame list; then LateTick runs the late list and
/// drains the late begin-plays, first in, first out (objects queued meanwhile in the same pass). Registrations and
/// removals asked for anywhere, also from inside a tick, wait in the queues: no list changes while it is walked,
/// and no entry is listed twice in one list. An entry runs when enabled and its interval has passed since its last
/// run, on the time since the scene loaded, with the frame's delta. An entry whose target was destroyed never runs.
/// While paused nothing ticks, the queues wait and late begin-plays wait. Main thread only.
class TickManager {
public:
    TickManager() = default;
    TickManager(const TickManager&) = delete;
    TickManager& operator=(const TickManager&) = delete;

    void Tick();
    void LateTick();
    void PhysicsTick();

    /// Queues the addition, applied at the start of the next frame tick. An entry already registered then is
    /// skipped with a warning. Throws GameException for an entry not held in a std::shared_ptr.
    void RegisterTickFunc(TickFunc& tickFunc);
    /// Queues the removal, applied at the start of the next frame tick before the additions; so an entry
    /// unregistered and registered again before it ends up registered.
    void UnregisterTickFunc(TickFunc& tickFunc);
    /// Apply the queues now (nothing while a list is walked: they wait for the next frame tick).
    void HandleScheduledTickRemovals();
    void HandleScheduledTickAdds();

    /// Begins play now unless begun, and queues the late begin-play (always).
    void ScheduleBeginPlay(Core::IInitialise& object);
    void HandleScheduledLateBeginPlays();

    /// Pauses may nest: ticking goes on once every pause is resumed. With `zeroTimescale` the engine's time scale
    /// is kept and set to 0, and it comes back when the last pause is resumed.
    void Pause(bool zeroTimescale);
    /// Ends one pause; a resume without a pause only warns.
    void Resume();
    bool IsPaused() const { return pauseDepth > 0; }

    /// Registered entries in the list of that one group (inspection and tests).
    std::size_t CountIn(TickGroup group) const;

private:
    TickList& ListOf(TickGroup group);
    bool CanRun() const;
    void RunList(TickList& list, float deltaTime, TickGroup group);

    TickList ticks;
    TickList physicsTicks;
    TickList lateTicks;
    std::vector<std::shared_ptr<TickFunc>> scheduledAdds;
    std::vector<std::shared_ptr<TickFunc>> scheduledRemovals;
    std::deque<GuardedPointer<Core::IInitialise>> scheduledLateBeginPlays;
    int pauseDepth = 0;
    std::optional<float> timeScaleAtPause;
    bool walking = false;
};

} // namespace Ovreline::Ticking
