#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

/// The progress of an engine operation that spans frames (a scene load or unload).
class AsyncOperation {
public:
    /// 0..1; 1 when done.
    float GetProgress() const { return progress; }
    bool IsDone() const { return done; }
    /// Runs `callback` when the operation completes (at once when it already has). Shielded.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    /// For the engine: moves the progress on, and completes the operation (running its callbacks).
    void SetProgress(float value);
    void Complete();

private:
    float progress = 0;
    bool done = false;
    std::vector<std::function<void(AsyncOperation&)>> completed;
};

} // namespace Engine
