#pragma once

#include "Engine/Loop/Routine.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

enum class RoutinePhase { PhysicsStep, Frame };

/// Names one started routine. Empty when default-made. Stays safe to pass to any host after its routine ended or
/// its host is gone: ids are never reused, so such a handle just matches nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    /// True for a handle that Start returned, whether or not its routine still runs (ask the host).
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineHost;
    explicit RoutineHandle(std::uint64_t routineId) : id(routineId) {}
    std::uint64_t id = 0;
};

/// Runs routines on the main thread. The frame loop calls Advance(PhysicsStep) after each fixed physics step and
/// Advance(Frame) once per frame, after the frame callbacks; each resumes the routines whose wait is over, in the
/// order they were started. Starting and stopping routines is allowed anywhere, also inside a routine step.
/// Destroying the host destroys every routine frame it holds (never from inside one of its own steps).
/// An exception escaping a routine is logged with its stack trace and ends that routine only.
class RoutineHost {
public:
    RoutineHost() = default;
    ~RoutineHost();
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;

    /// Takes the routine and runs its first step at once, inside this call, up to its first wait.
    /// The routine may end in that step; the handle then names a routine that no longer runs.
    /// Throws EngineError for an empty (moved-from) routine.
    RoutineHandle Start(Routine routine);
    /// Ends the routine and the routines nested in it; a routine stopping itself ends at its next wait.
    /// Does nothing for an empty handle, an ended routine or one of another host.
    void Stop(const RoutineHandle& handle);
    void StopAll();
    bool IsRunning(const RoutineHandle& handle) const;
    /// The routines that run (stopped ones no longer count).
    std::size_t Count() const;

    /// Resumes the routines whose wait is over. Time comes from Engine::Time, read here. A wait never ends in the
    /// Advance it began in; frame and seconds waits count from the frame after the one they began in, told apart
    /// by Time::FrameCount(), which the loop advances at the end of each frame. Throws EngineError when
    /// called inside one of this host's routine steps.
    void Advance(RoutinePhase phase);

    /// The host that survives scene loads (scene loading runs there).
    static RoutineHost& Global();

private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle frame; // empty once ended; the entry is erased when nothing runs on the host
    };
    struct Clock;
    class Busy;

    std::optional<std::size_t> Find(std::uint64_t id) const;
    void Resume(std::size_t index);
    void StopAt(std::size_t index);
    void Destroy(std::size_t index);
    bool IsDue(std::size_t index, RoutinePhase phase, const Clock& clock);
    bool TestCondition(Routine::promise_type& root);

    std::vector<Entry> entries; // in start order, so sorted by id
    std::uint64_t advanceCount = 0;
    int busy = 0;          // steps, advances and frame destructions on the call stack; entries move only at 0
    bool anyEnded = false; // an entry awaits erasing
};

} // namespace Engine
