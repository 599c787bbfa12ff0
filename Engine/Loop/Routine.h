#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace Engine {

class RoutineHost;
namespace RoutineDetail {
struct NestedAwaiter;
}

/// Resumes at the first frame after the one it began in (an Advance(Frame) in a later frame).
struct WaitForNextFrame {};

/// Resumes after the next fixed physics step (none run while the time scale is 0).
struct WaitForPhysicsStep {};

/// Resumes once this many seconds of scaled frame time have passed, counted from the frame after the one the
/// wait began in: at 60 frames a second, 1 s resumes 60 frames later. Stands still at time scale 0.
struct WaitForSeconds {
    double seconds = 0;
};

/// As WaitForSeconds, in unscaled time: runs on while the game is paused or slowed.
struct WaitForRealSeconds {
    double seconds = 0;
};

/// Goes on at once when `predicate()` already holds; otherwise tests it once per frame and resumes in the first
/// frame it holds. The predicate lives in the routine's frame until the wait ends. g++ 12 destroys a lambda made
/// inside a co_await expression twice, so a predicate that owns something (a Ref, a string) is made first and
/// the named wait awaited: `Engine::WaitUntil ready{[ref] {...}}; co_await ready;` (refused at compile time
/// otherwise).
template <std::predicate Predicate>
struct WaitUntil {
    Predicate predicate;
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

/// As WaitUntil, resuming once `predicate()` no longer holds.
template <std::predicate Predicate>
struct WaitWhile {
    Predicate predicate;
};
template <class Predicate>
WaitWhile(Predicate) -> WaitWhile<Predicate>;

/// A resumable routine: a coroutine returning Routine, run by a RoutineHost (Start) or nested in another routine.
/// Inside it, `co_await` one of the waits above or another Routine (which runs to its end first; stopping the
/// outer routine ends the inner one too). A routine does nothing until started or awaited.
/// Its parameters live in its frame (a reference parameter still refers to the caller's object); a coroutine
/// lambda's captures do not, so pass state as parameters, never as captures.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// False once moved from (or handed to a host).
    explicit operator bool() const { return static_cast<bool>(frame); }

private:
    friend class RoutineHost;
    friend struct RoutineDetail::NestedAwaiter;
    explicit Routine(Handle handle) : frame(handle) {}
    Handle Release() { return std::exchange(frame, {}); }

    Handle frame;
};

namespace RoutineDetail {

enum class WaitKind : std::uint8_t { None, NextFrame, PhysicsStep, ScaledSeconds, RealSeconds, Condition };

/// What the innermost routine of a chain waits for. The host reads and updates it in Advance; no allocation.
struct Wait {
    WaitKind kind = WaitKind::None;
    double remainingSeconds = 0;
    std::uint64_t beganFrame = 0;   // Time::FrameCount() when the wait began; stamped by the host
    std::uint64_t beganAdvance = 0; // the host's Advance count then: never resumed in the Advance it began in
    bool (*test)(void*) = nullptr;  // a condition wait's predicate, type-erased
    void* predicate = nullptr;
};

/// Suspends the awaiting routine on one wait and rethrows what the wait raised (a predicate that threw).
struct WaitAwaiter {
    Routine::promise_type* self;
    Wait wait;

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<Routine::promise_type> awaiting);
    void await_resume() const;
};

/// Runs a nested routine as one step of the awaiting one. Owns the nested frame, so the frame ends with the
/// awaiting routine however that one ends.
struct NestedAwaiter {
    Routine nested;

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Routine::promise_type> awaiting);
    void await_resume() const;
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Routine::promise_type> finished) noexcept;
    void await_resume() const noexcept {}
};

WaitAwaiter SecondsWait(Routine::promise_type* self, WaitKind kind, double seconds);

// A condition wait, type-erased: resumes once `predicate()` equals `resumeWhen`.
template <bool resumeWhen, class Predicate>
bool ConditionMet(void* predicate) {
    return static_cast<bool>((*static_cast<Predicate*>(predicate))()) == resumeWhen;
}
template <bool resumeWhen, class Predicate>
WaitAwaiter ConditionWait(Routine::promise_type* self, Predicate& predicate) {
    return {self, {.kind = WaitKind::Condition, .test = &ConditionMet<resumeWhen, Predicate>, .predicate = &predicate}};
}

} // namespace RoutineDetail

struct Routine::promise_type {
    // Set on every frame of a chain: the routine the host started, which holds the chain's state.
    promise_type* root = this;
    std::coroutine_handle<promise_type> parent; // the awaiting routine, when nested
    std::exception_ptr error;                   // escaped a nested routine; rethrown in its parent

    // Meaningful on the root only.
    std::coroutine_handle<> resumePoint; // the innermost routine suspended on `wait`
    RoutineDetail::Wait wait;
    std::exception_ptr waitError; // thrown by a condition; raised inside the routine at its wait
    bool running = false;         // a step of this chain is on the call stack
    bool stopRequested = false;   // stopped during its own step: ends at its next wait

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    RoutineDetail::FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    RoutineDetail::WaitAwaiter await_transform(WaitForNextFrame) {
        return {this, {.kind = RoutineDetail::WaitKind::NextFrame}};
    }
    RoutineDetail::WaitAwaiter await_transform(WaitForPhysicsStep) {
        return {this, {.kind = RoutineDetail::WaitKind::PhysicsStep}};
    }
    RoutineDetail::WaitAwaiter await_transform(WaitForSeconds request) {
        return RoutineDetail::SecondsWait(this, RoutineDetail::WaitKind::ScaledSeconds, request.seconds);
    }
    RoutineDetail::WaitAwaiter await_transform(WaitForRealSeconds request) {
        return RoutineDetail::SecondsWait(this, RoutineDetail::WaitKind::RealSeconds, request.seconds);
    }
    // By reference: the awaited wait object outlives the suspension, so its predicate is used in place.
    template <class Predicate>
    RoutineDetail::WaitAwaiter await_transform(WaitUntil<Predicate>& request) {
        return RoutineDetail::ConditionWait<true>(this, request.predicate);
    }
    template <class Predicate>
    RoutineDetail::WaitAwaiter await_transform(WaitUntil<Predicate>&& request) {
        static_assert(std::is_trivially_destructible_v<Predicate>,
                      "a wait made inside co_await is destroyed twice by g++ 12: name it first, then co_await it");
        return RoutineDetail::ConditionWait<true>(this, request.predicate);
    }
    template <class Predicate>
    RoutineDetail::WaitAwaiter await_transform(WaitWhile<Predicate>& request) {
        return RoutineDetail::ConditionWait<false>(this, request.predicate);
    }
    template <class Predicate>
    RoutineDetail::WaitAwaiter await_transform(WaitWhile<Predicate>&& request) {
        static_assert(std::is_trivially_destructible_v<Predicate>,
                      "a wait made inside co_await is destroyed twice by g++ 12: name it first, then co_await it");
        return RoutineDetail::ConditionWait<false>(this, request.predicate);
    }
    RoutineDetail::NestedAwaiter await_transform(Routine&& nested) { return {std::move(nested)}; }
};

} // namespace Engine
