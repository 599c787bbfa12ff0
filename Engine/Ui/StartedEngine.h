#pragma once

#include "Engine/Loop/Runtime.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Ui/UiSystem.h"

namespace Engine {

/// The engine as the game starts it, for the app and for tests alike: on a running runtime, the platform's frame
/// system first (input, sound, drawing) and the UI system after it, since it routes the input the platform read.
/// The end removes both in reverse. The platform is made before and outlives this, so objects torn down with the
/// runtime still have sound.
class StartedEngine {
public:
    StartedEngine(Runtime& runtime, Platform& platform);
    ~StartedEngine();
    StartedEngine(const StartedEngine&) = delete;
    StartedEngine& operator=(const StartedEngine&) = delete;

    UiSystem& Ui() { return ui; }

private:
    Runtime& runtime;
    Platform& platform;
    UiSystem ui;
};

} // namespace Engine
