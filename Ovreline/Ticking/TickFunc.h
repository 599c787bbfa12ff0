#pragma once

#include "Ovreline/Ticking/GuardedPointer.h"
#include "Ovreline/Ticking/ITickable.h"
#include "Ovreline/Ticking/TickGroup.h"

#include <memory>

namespace Engine {
class JsonReader;
}

namespace Ovreline::Ticking {

/// One tick registration: authored settings (group, start-enabled flag, interval, priority), the target it calls
/// and its run state. Shared between its owner and the tick manager's lists, so it is always held in a
/// std::shared_ptr; an entry's identity is the entry itself. Registration resets it to its start-enabled state.
class TickFunc : public std::enable_shared_from_this<TickFunc> {
public:
    explicit TickFunc(TickGroup group = TickGroup::Tick, bool startEnabled = false, float intervalSeconds = 0,
                      int tickPriority = 0);
    /// A new entry with the same authored settings: unbound, unregistered, in its start state.
    TickFunc(const TickFunc& other);
    TickFunc& operator=(const TickFunc&) = delete;

    /// Reads the authored settings: "tickGroup" (a group name or a list of them), "startTickEnabled",
    /// "tickInterval" (seconds), "priority".
    void Read(const Engine::JsonReader& fields);

    bool CanEverTick() const { return tickGroup != TickGroup::None; }
    bool StartTickEnabled() const { return startTickEnabled; }
    bool TickEnabled() const { return tickEnabled; }
    TickGroup GetTickGroup() const { return tickGroup; }
    float TickInterval() const { return tickInterval; }
    int Priority() const { return priority; }
    /// The bound target; nullptr when none is bound or it was destroyed.
    ITickable* TickTarget() const { return tickTarget.Get(); }
    bool HasTickTarget() const { return TickTarget() != nullptr; }
    /// A target was bound and has been destroyed since: the entry is retired.
    bool HasLostTickTarget() const { return tickTarget.IsSet() && tickTarget.Get() == nullptr; }
    bool IsRegistered() const { return isRegistered; }

    bool IsInTickGroup(TickGroup group) const { return Overlaps(tickGroup, group); }
    /// Enabled, and `currentTime` (seconds since scene load) at least one interval after the last run.
    bool CanTickNow(float currentTime) const { return tickEnabled && currentTime >= lastTick + tickInterval; }
    /// Records the run, then calls the target.
    void Tick(float deltaTime, float currentTime, TickGroup currentGroup);
    /// Back to the start of a registration: never run, unregistered, enabled as authored.
    void OnReset();

    /// Calls the target's OnEnableTick or OnDisableTick, also when the state does not change.
    void SetEnableTick(bool shouldTick);
    /// Binds once; a second target is refused with an error.
    void SetTickTarget(ITickable& target);
    /// Retires the entry: a list that meets it drops it. A target that is no engine object clears itself so
    /// before it goes.
    void ClearTickTarget() { tickTarget = {}; }
    void SetTickGroup(TickGroup group) { tickGroup = group; }
    void SetStartWithTickEnabled(bool startEnabled) { startTickEnabled = startEnabled; }
    void SetTickInterval(float seconds) { tickInterval = seconds; }
    /// Takes effect at the next sort (after the next batch of additions).
    void SetPriority(int value) { priority = value; }
    void MarkRegistered() { isRegistered = true; }
    void MarkUnregistered() { isRegistered = false; }

private:
    bool startTickEnabled = false;
    bool tickEnabled = false;
    TickGroup tickGroup = TickGroup::Tick;
    float tickInterval = 0;
    int priority = 0;
    GuardedPointer<ITickable> tickTarget;
    float lastTick = 0;
    bool isRegistered = false;
};

} // namespace Ovreline::Ticking
