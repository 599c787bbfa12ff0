#pragma once

#include "Engine/Platform/Platform.h"
#include "Engine/Platform/Sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <memory>
#include <string>

namespace Engine {

/// The window and offscreen back-ends. Both draw on the accelerated renderer where the driver has one
/// (offscreen: EGL with GLES2, Mesa's rasteriser without a GPU) and on SDL's software renderer otherwise.
/// A window larger than the display is shown scaled down, keeping its logical size; a window that turns keeps its
/// centre and stays wholly on its display.
class SdlPlatform : public Platform {
public:
    /// Throws EngineError naming SDL's reason when the video back-end cannot start, and
    /// EngineError while another SDL platform is alive.
    explicit SdlPlatform(const PlatformOptions& options);
    ~SdlPlatform() override;

    Vec2 ScreenSize() const override;
    std::string RendererName() const override { return rendererName; }
    bool PresentWaitsForRefresh() const override { return vsyncAt60; }
    std::optional<WindowPlacement> Placement() const override;

protected:
    void ReadEvents(std::vector<InputEvent>& out) override;
    RenderDevice* Device() override { return device.get(); }
    void ShowCursor(bool visible) override;
    void LockCursor(bool locked) override;
    void Resize(Vec2 size) override;
    void AllowScreenSaver(bool allowed) override;

private:
    /// Sizes the window to `size`, or to the largest part of it the display holds, drawing at `size`.
    void FitWindow(Vec2 size);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
    std::string rendererName;
    Vec2 surfaceSize; ///< the window's size when it was made
    bool vsyncAt60 = false;
};

} // namespace Engine
