/*
 * Runs a headless frame loop by hand, each step being one RunFrame call of fixed length.
 */
#include "Engine/Loop/HeadlessDriver.h"

#include "Engine/Scene/SceneManager.h"

#include <cmath>

namespace Engine {

HeadlessDriver::HeadlessDriver(const std::string& sceneName) {
    runtime.Loop().SetHeadless(true);
    if (sceneName.empty()) {
        SceneManager::CreateScene("Untitled");
    } else {
        SceneManager::LoadSceneNow(sceneName);
    }
}

HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::StepFrames(int count) {
    for (int i = 0; i < count; ++i) {
        runtime.Loop().RunFrame(FrameSeconds);
    }
}

void HeadlessDriver::StepSeconds(double seconds) {
    // 0.11 s is about 6.6 frames and runs 7. The small subtraction keeps a quotient just above 6,
    // from rounding, at 6 frames.
    StepFrames(static_cast<int>(std::ceil(seconds / FrameSeconds - 1e-6)));
}

} // namespace Engine
