#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

/// The delayed answers of a device stand-in: each runs once its real seconds have passed, never in the frame that
/// asked for it, so that an answer "on the next frame" comes after the caller has returned.
class StandInTimers {
public:
    void After(double seconds, std::function<void()> action);
    /// Moves time on and runs what is due, oldest first; what they ask for waits for a later frame.
    void Advance(double seconds);
    void Clear() { pending.clear(); }
    bool Empty() const { return pending.empty(); }

private:
    struct Pending {
        double secondsLeft = 0;
        std::uint64_t askedInFrame = 0;
        std::function<void()> action;
    };
    std::vector<Pending> pending;
};

} // namespace Engine
