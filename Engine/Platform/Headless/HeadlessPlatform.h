#pragma once

#include "Engine/Platform/Platform.h"

namespace Engine {

/// The None back-end: no SDL, no window, no drawing, silent sound. Input comes only from a
/// scripted source. The screen keeps its nominal size, so cameras and UI lay out as in a window.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(const PlatformOptions& options);

    Vec2 ScreenSize() const override { return OrientedSize(); }

protected:
    void ReadEvents(std::vector<InputEvent>& out) override { (void)out; }
    RenderDevice* Device() override { return nullptr; }
};

} // namespace Engine
