#pragma once

#include <functional>

namespace Source::System {

/// A full-screen cover a flight mode fades on demand: the blinder spawned from the mode's template answers.
class IScreenFade {
public:
    virtual ~IScreenFade() = default;
    /// Clear to full cover over `duration` game seconds, then `whenDone`; a cover not made for fades on demand
    /// warns and does neither.
    virtual void StartFadeOut(float duration, std::function<void()> whenDone) = 0;
};

} // namespace Source::System
