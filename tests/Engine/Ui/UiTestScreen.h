#pragma once

#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiSystem.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/ScreenDriver.h"

namespace Tests {

namespace Detail {
/// Built before the driver that plays it.
struct OwnedEngine {
    HeadlessEngine ownedEngine;
};
} // namespace Detail

/// A headless engine with one canvas over a 1280x720 screen (1920x1080 in reference units), played through the
/// screen driver.
class UiTestScreen : private Detail::OwnedEngine, public ScreenDriver {
public:
    UiTestScreen() : ScreenDriver(ownedEngine), ui(ownedEngine.Ui()) {
        canvas = Engine::UiFactory::CreateCanvas("Canvas");
    }

    Engine::SceneObject& Root() { return canvas->GetSceneObject(); }

    Engine::UiSystem& ui;
    Engine::Ref<Engine::Canvas> canvas;
};

} // namespace Tests
