#include "Engine/Loop/RoutineHost.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Engine {

namespace {

// Float frame deltas add up a hair short of round numbers (0.7f < 0.7); far below one frame.
constexpr double ToleranceSeconds = 1e-5;

std::uint64_t NextRoutineId() {
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

struct RoutineHost::Clock {
    std::uint64_t frame;
    double scaledSeconds;
    double unscaledSeconds;
};

// Entries are appended but never erased while a step, an advance or a frame destruction is on the stack, so
// indices stay valid across reentrant Start and Stop calls; the outermost scope erases the ended ones.
class RoutineHost::Busy {
public:
    explicit Busy(RoutineHost& owner) : host(owner) { ++host.busy; }
    ~Busy() {
        if (--host.busy == 0 && std::exchange(host.anyEnded, false)) {
            std::erase_if(host.entries, [](const Entry& entry) { return !entry.frame; });
        }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    RoutineHost& host;
};

RoutineHost::~RoutineHost() {
    if (busy > 0) {
        // Returning into the step would run on freed memory.
        Log::Error("RoutineHost destroyed inside one of its own routine steps; destroy its owner deferred instead");
        std::terminate();
    }
    // Frame destructors may start or stop routines in turn; go on until none is left.
    while (!entries.empty()) {
        StopAll();
    }
}

RoutineHost& RoutineHost::Global() {
    static RoutineHost host;
    return host;
}

RoutineHandle RoutineHost::Start(Routine routine) {
    if (!routine) {
        throw EngineError("RoutineHost::Start: the routine is empty (moved from or started already); "
                          "start a freshly made routine");
    }
    const auto id = NextRoutineId();
    auto& root = routine.frame.promise();
    root.resumePoint = routine.frame;
    entries.push_back({id, routine.Release()});
    Resume(entries.size() - 1);
    return RoutineHandle(id);
}

void RoutineHost::Stop(const RoutineHandle& handle) {
    if (auto index = Find(handle.id)) {
        StopAt(*index);
    }
}

void RoutineHost::StopAll() {
    Busy guard(*this);
    const auto count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].frame) {
            StopAt(i);
        }
    }
}

bool RoutineHost::IsRunning(const RoutineHandle& handle) const {
    auto index = Find(handle.id);
    return index && !entries[*index].frame.promise().stopRequested;
}

std::size_t RoutineHost::Count() const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& entry) {
        return entry.frame && !entry.frame.promise().stopRequested;
    }));
}

void RoutineHost::Advance(RoutinePhase phase) {
    if (entries.empty()) {
        return;
    }
    if (busy > 0) {
        throw EngineError("RoutineHost::Advance called inside one of its own routine steps; only the frame "
                          "loop advances a host");
    }
    Busy guard(*this);
    ++advanceCount;
    const Clock clock{Time::FrameCount(), Time::Delta(), Time::UnscaledDelta()};
    // Routines started during this pass are left for the next one.
    const auto count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].frame && IsDue(i, phase, clock)) {
            Resume(i);
        }
    }
}

std::optional<std::size_t> RoutineHost::Find(std::uint64_t id) const {
    auto it = std::lower_bound(entries.begin(), entries.end(), id,
                               [](const Entry& entry, std::uint64_t wanted) { return entry.id < wanted; });
    if (it == entries.end() || it->id != id || !it->frame) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - entries.begin());
}

void RoutineHost::Resume(std::size_t index) {
    Busy guard(*this);
    auto frame = entries[index].frame;
    auto& root = frame.promise();
    root.running = true;
    root.resumePoint.resume();
    root.running = false;
    if (frame.done() || root.stopRequested) {
        Destroy(index);
        return;
    }
    // The step ended on a new wait; stamp when it began.
    root.wait.beganFrame = Time::FrameCount();
    root.wait.beganAdvance = advanceCount;
}

void RoutineHost::StopAt(std::size_t index) {
    auto& root = entries[index].frame.promise();
    if (root.running) {
        root.stopRequested = true; // its frame is on the call stack: whoever resumed it destroys it
        return;
    }
    Destroy(index);
}

void RoutineHost::Destroy(std::size_t index) {
    Busy guard(*this);
    anyEnded = true;
    std::exchange(entries[index].frame, {}).destroy();
}

bool RoutineHost::IsDue(std::size_t index, RoutinePhase phase, const Clock& clock) {
    auto& root = entries[index].frame.promise();
    auto& wait = root.wait;
    if (wait.beganAdvance == advanceCount) {
        return false;
    }
    using RoutineDetail::WaitKind;
    switch (wait.kind) {
    case WaitKind::None:
        return false;
    case WaitKind::PhysicsStep:
        return phase == RoutinePhase::PhysicsStep;
    case WaitKind::NextFrame:
        return phase == RoutinePhase::Frame && clock.frame != wait.beganFrame;
    case WaitKind::ScaledSeconds:
    case WaitKind::RealSeconds:
        if (phase != RoutinePhase::Frame || clock.frame == wait.beganFrame) {
            return false;
        }
        wait.remainingSeconds -= wait.kind == WaitKind::ScaledSeconds ? clock.scaledSeconds : clock.unscaledSeconds;
        return wait.remainingSeconds <= ToleranceSeconds;
    case WaitKind::Condition:
        if (phase != RoutinePhase::Frame) {
            return false;
        }
        if (const bool holds = TestCondition(root); !root.stopRequested) {
            return holds;
        }
        Destroy(index); // the predicate stopped its own routine
        return false;
    }
    return false;
}

bool RoutineHost::TestCondition(Routine::promise_type& root) {
    // The predicate lives in the routine's frame: while it runs, a Stop of that routine is deferred.
    root.running = true;
    bool holds = true;
    try {
        holds = root.wait.test(root.wait.predicate);
    } catch (...) {
        root.waitError = std::current_exception(); // raised inside the routine, which may catch it
    }
    root.running = false;
    return holds;
}

} // namespace Engine
