/*
 * Holds delayed actions with the frame that asked for them, and counts them down at each Advance.
 */
#include "Engine/Device/StandInTimers.h"

#include "Engine/Core/Time.h"

namespace Engine {

void StandInTimers::After(double seconds, std::function<void()> action) {
    pending.push_back({seconds, Time::FrameCount(), std::move(action)});
}

void StandInTimers::Advance(double seconds) {
    const std::uint64_t frame = Time::FrameCount();
    std::vector<std::function<void()>> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->askedInFrame == frame) {
            ++it;
            continue;
        }
        it->secondsLeft -= seconds;
        // The small margin absorbs rounding left by repeated subtraction.
        if (it->secondsLeft <= 1e-6) {
            due.push_back(std::move(it->action));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    // Run only after the walk, because an action may call After, which grows the list and would
    // invalidate the iterator.
    for (auto& action : due) {
        action();
    }
}

} // namespace Engine
