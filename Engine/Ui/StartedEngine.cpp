/*
 * Ties two frame-loop registrations to this object's lifetime: the borrowed platform and the owned
 * UI system, which is given that platform.
 */
#include "Engine/Ui/StartedEngine.h"

#include "Engine/Loop/FrameLoop.h"

namespace Engine {

StartedEngine::StartedEngine(Runtime& running, Platform& devices) : runtime(running), platform(devices), ui(&devices) {
    runtime.Loop().AddSystem(platform);
    runtime.Loop().AddSystem(ui);
}

StartedEngine::~StartedEngine() {
    runtime.Loop().RemoveSystem(ui);
    runtime.Loop().RemoveSystem(platform);
}

} // namespace Engine
