/*
 * Tracks progress and runs each completion callback once, either on completion or at once if that
 * has passed.
 */
#include "Engine/Scene/AsyncOperation.h"

#include "Engine/Core/Shield.h"

#include <algorithm>

namespace Engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done) {
        Shield("an operation's completion callback", nullptr, [&] { callback(*this); });
        return;
    }
    completed.push_back(std::move(callback));
}

void AsyncOperation::SetProgress(float value) {
    // The current progress is the lower bound, so a smaller value changes nothing.
    progress = std::clamp(value, progress, 1.0f);
}

void AsyncOperation::Complete() {
    if (done) {
        return;
    }
    progress = 1;
    done = true;
    // Callbacks added during the loop run at once and leave this list alone.
    auto callbacks = std::move(completed);
    completed.clear();
    for (auto& callback : callbacks) {
        Shield("an operation's completion callback", nullptr, [&] { callback(*this); });
    }
}

} // namespace Engine
