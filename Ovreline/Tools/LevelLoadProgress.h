#pragma once

#include "Ovreline/Tools/Subscribers.h"

namespace Ovreline::Tools {

/// Hands the start-up load's progress to the loading screen: its bar subscribes to `yourActions` when made and
/// unsubscribes when destroyed.
class LevelLoadProgress {
public:
    /// Called with the progress, 0 to 1.
    static inline Subscribers<float> yourActions;

    /// Calls the subscribers with `t` clamped to [0, 1] (NaN counts as 0).
    static void OnProgress(float t);
    /// Drops every subscriber.
    static void Clear();
};

} // namespace Ovreline::Tools
