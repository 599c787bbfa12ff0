#pragma once

#include "Engine/Platform/Platform.h"
#include "Engine/Platform/Sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <memory>

namespace Engine {

/// The window and offscreen back-ends. Offscreen uses SDL's offscreen video driver and its
/// software renderer, so it needs no display and draws the same pixels on every machine.
class SdlPlatform : public Platform {
public:
    /// Throws std::runtime_error naming SDL's reason when the video back-end cannot start, and
    /// EngineError while another SDL platform is alive.
    explicit SdlPlatform(const PlatformOptions& options);
    ~SdlPlatform() override;

    Vec2 ScreenSize() const override;

protected:
    void ReadEvents(std::vector<InputEvent>& out) override;
    RenderDevice* Device() override { return device.get(); }
    void ShowCursor(bool visible) override;
    void LockCursor(bool locked) override;
    void Resize(Vec2 size) override;
    void AllowScreenSaver(bool allowed) override;

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
};

} // namespace Engine
