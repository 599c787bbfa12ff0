/*
 * Lets a chain of nested coroutines run as one unit. The outermost routine, the root, holds the
 * current wait and the handle to resume, whichever routine of the chain is suspended, so a host
 * needs to look at the root only. Awaiting another routine jumps straight into it, and its end
 * jumps back to the awaiting one, where an exception it let escape is rethrown.
 */
#include "Engine/Loop/Routine.h"

#include "Engine/Core/Log.h"

#include <cassert>
#include <cmath>
#include <stdexcept>

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame) {
            frame.destroy();
        }
        frame = std::exchange(other.frame, {});
    }
    return *this;
}

Routine::~Routine() {
    if (frame) {
        frame.destroy();
    }
}

void Routine::promise_type::unhandled_exception() {
    // A nested routine keeps its exception for NestedAwaiter::await_resume to rethrow in the
    // parent; a root has no parent to tell, so its exception is logged.
    if (parent) {
        error = std::current_exception();
        return;
    }
    constexpr std::string_view context = "Routine ended by an exception";
    try {
        throw;
    } catch (const std::exception& escaped) {
        Log::Exception(escaped, context);
    } catch (...) {
        Log::Exception(std::runtime_error("an exception of unknown type"), context);
    }
}

namespace RoutineDetail {

bool WaitAwaiter::await_ready() const {
    // A routine stopped during its own step (also by this very condition) ends at its next wait.
    const auto& root = *self->root;
    const bool holds = !root.stopRequested && wait.kind == WaitKind::Condition && wait.test(wait.predicate);
    return holds && !root.stopRequested;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> awaiting) {
    auto& root = *self->root;
    root.wait = wait;
    root.resumePoint = awaiting;
}

void WaitAwaiter::await_resume() const {
    // Taken out by the exchange, so a routine that catches the error does not meet it again at its
    // next wait.
    if (auto error = std::exchange(self->root->waitError, nullptr)) {
        std::rethrow_exception(error);
    }
}

std::coroutine_handle<> NestedAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> awaiting) {
    auto& root = *awaiting.promise().root;
    if (root.stopRequested) {
        // An empty wait is never due, so the stopped chain stays suspended here until the host
        // destroys it.
        root.wait = {};
        root.resumePoint = awaiting;
        return std::noop_coroutine();
    }
    if (!nested || nested.frame.done()) {
        // Nothing is left to run, so the awaiting routine goes on at once.
        return awaiting;
    }
    auto& inner = nested.frame.promise();
    assert(!inner.parent && "a routine runs nested in one routine only");
    inner.root = &root;
    inner.parent = awaiting;
    return nested.frame;
}

void NestedAwaiter::await_resume() const {
    if (nested && nested.frame.promise().error) {
        std::rethrow_exception(nested.frame.promise().error);
    }
}

std::coroutine_handle<> FinalAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> finished) noexcept {
    if (auto parent = finished.promise().parent) {
        // The parent continues within the same host step, without waiting for another frame.
        return parent;
    }
    return std::noop_coroutine();
}

WaitAwaiter SecondsWait(Routine::promise_type* self, WaitKind kind, double seconds) {
    if (std::isnan(seconds)) {
        // NaN would never count down: the routine would hang without a trace.
        Log::Warning("A routine waits NaN seconds; it resumes at the next frame instead");
        seconds = 0;
    }
    return {self, {.kind = kind, .remainingSeconds = seconds}};
}

} // namespace RoutineDetail

} // namespace Engine
