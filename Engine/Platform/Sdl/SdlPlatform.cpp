#include "Engine/Platform/Sdl/SdlPlatform.h"

#include "Engine/Audio/SilentAudioDevice.h"
#include "Engine/Core/EngineError.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/OpenAl/OpenAlAudioDevice.h"
#include "Engine/Platform/Sdl/SdlEvents.h"
#include "Engine/Platform/Sdl/SdlPlatformFactory.h"
#include "Engine/Platform/Sdl/SdlServices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace Engine {

namespace {

bool alive = false;

constexpr Uint32 VideoSystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// The sound output, or null for silence. SDL is asked first whether the machine has any: opening none through
// the mixing library fills the terminal with the sound system's complaints. A chosen mixing-library driver
// (ALSOFT_DRIVERS) is tried whatever SDL says.
std::shared_ptr<AudioDevice> OpenSound() {
    const char* chosen = std::getenv("ALSOFT_DRIVERS");
    if (chosen == nullptr || *chosen == '\0') {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info(fmt::format("no sound: {}", SDL_GetError()));
            return nullptr;
        }
        const int outputs = SDL_GetNumAudioDevices(0);
        const char* driver = SDL_GetCurrentAudioDriver();
        std::string driverName = driver != nullptr ? driver : "none";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (outputs == 0) {
            Log::Info(fmt::format("no sound device, playing silent (driver {})", driverName));
            return nullptr;
        }
    }
    return OpenAlAudioDevice::TryOpen();
}

// Starts SDL's video, then the sound, for the base class to take the sound device.
std::shared_ptr<AudioDevice> StartSdl(const PlatformOptions& options) {
    if (alive) {
        throw EngineError("only one SDL platform can run at a time: destroy the first before making another");
    }
    // SDL_Quit forgets hints, so they are given before every start.
    bool offscreen = options.kind == PlatformKind::Offscreen;
    if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // The offscreen driver reaches Mesa through EGL; GLES2 is the renderer that draws there correctly.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.softwareDrawing ? "software" : "opengles2");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else if (options.softwareDrawing) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    // Left to itself SDL shows a software-drawn window through an OpenGL texture, which loads the GL driver (on a
    // CPU rasteriser about 100 MB of libraries and heap) only to copy the frame: the window's own surface does that.
    if (const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        chosen != nullptr && SDL_strcasecmp(chosen, "software") == 0) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(VideoSystems) != 0) {
        std::string reason = SDL_GetError();
        throw EngineError(fmt::format("the {} back-end cannot start: {}", offscreen ? "offscreen" : "window", reason));
    }
    // Without a display SDL falls back to drawing nowhere by itself; the offscreen back-end does
    // that properly (software drawing), so a window that is no window is a failure here.
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!offscreen && (driver == "offscreen" || driver == "dummy" || driver.empty())) {
        SDL_QuitSubSystem(VideoSystems);
        SDL_Quit();
        throw EngineError("the window back-end cannot start: no display could be opened");
    }
    alive = true;
    std::shared_ptr<AudioDevice> sound;
    if (options.audio) {
        sound = OpenSound();
    }
    if (!sound) {
        sound = std::make_shared<SilentAudioDevice>();
    }
    return sound;
}

void StopVideo() {
    SDL_QuitSubSystem(VideoSystems);
    if (SDL_WasInit(0) == 0) {
        SDL_Quit();
    }
    alive = false;
}

} // namespace

std::unique_ptr<Platform> CreateSdlPlatform(const PlatformOptions& options) {
    return std::make_unique<SdlPlatform>(options);
}

SdlPlatform::SdlPlatform(const PlatformOptions& options) : Platform(options.kind, options, StartSdl(options)) {
    try {
        Vec2 size = OrientedSize();
        surfaceSize = size;
        bool offscreen = Kind() == PlatformKind::Offscreen;
        Uint32 flags = offscreen ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        // Nothing here tests depth: without such a buffer Mesa's CPU rasteriser takes its fast paths.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(size.x), static_cast<int>(size.y), flags);
        if (window == nullptr) {
            throw EngineError(fmt::format("no window could be opened: {}", SDL_GetError()));
        }
        if (!options.softwareDrawing) {
            renderer = SDL_CreateRenderer(window, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                              (options.vsync && !offscreen ? SDL_RENDERER_PRESENTVSYNC : 0));
            if (renderer == nullptr) {
                Log::Info(fmt::format("no accelerated drawing ({}), drawing in software", SDL_GetError()));
            }
        }
        if (renderer == nullptr) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer == nullptr) {
            throw EngineError(fmt::format("nothing to draw with: {}", SDL_GetError()));
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0) {
            rendererName = info.name;
            SDL_DisplayMode mode;
            // A faster display would run the loop faster than the one physics step a frame it is made for.
            vsyncAt60 = !offscreen && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 &&
                        mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
        }
        if (!offscreen) {
            FitWindow(size);
        }
        device = std::make_unique<SdlRenderDevice>(renderer);
        Frame().Camera().screenSize = ScreenSize();
        // Links open only where a person sits at the screen; offscreen runs record them.
        InstallSdlServices(!offscreen);
    } catch (...) {
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        StopVideo();
        throw;
    }
}

SdlPlatform::~SdlPlatform() {
    RemoveSdlServices();
    device.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    StopVideo();
}

Vec2 SdlPlatform::ScreenSize() const {
    if (device && device->FrameTextureSize().x > 0) {
        return device->FrameTextureSize();
    }
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) {
        SDL_GetRendererOutputSize(renderer, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlPlatform::ReadEvents(std::vector<InputEvent>& out) {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window, &windowW, &windowH);
    Vec2 windowSize{static_cast<float>(windowW), static_cast<float>(windowH)};
    Vec2 drawSize = ScreenSize();
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
    if (logicalW > 0) {
        windowSize = drawSize; // SDL already gives pointer positions in logical pixels
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        TranslateEvent(event, windowSize, drawSize, out);
    }
}

void SdlPlatform::ShowCursor(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPlatform::LockCursor(bool locked) {
    SDL_SetWindowGrab(window, locked ? SDL_TRUE : SDL_FALSE);
}

void SdlPlatform::Resize(Vec2 size) {
    if (Kind() == PlatformKind::Offscreen) {
        SDL_SetWindowSize(window, static_cast<int>(size.x), static_cast<int>(size.y));
        // The software renderer's surface follows the window; the EGL one keeps its first size, so frames of
        // another size are drawn into a texture of their own.
        if (rendererName != "software") {
            bool first = size == surfaceSize;
            device->DrawFramesInto(first ? 0 : static_cast<int>(size.x), first ? 0 : static_cast<int>(size.y));
        }
    } else {
        FitWindow(size);
    }
}

std::optional<WindowPlacement> SdlPlatform::Placement() const {
    if (Kind() != PlatformKind::Window) {
        return std::nullopt;
    }
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    SDL_Rect usable{};
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        return std::nullopt;
    }
    auto rect = [](int left, int top, int width, int height) {
        return Rect{{static_cast<float>(left), static_cast<float>(top)},
                    {static_cast<float>(left + width), static_cast<float>(top + height)}};
    };
    return WindowPlacement{rect(x, y, w, h), rect(usable.x, usable.y, usable.w, usable.h)};
}

void SdlPlatform::FitWindow(Vec2 size) {
    SDL_Rect usable;
    int display = SDL_GetWindowDisplayIndex(window);
    float fit = 1;
    bool known = display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (known) {
        fit = std::min({1.0f, static_cast<float>(usable.w) / size.x, static_cast<float>(usable.h) / size.y});
    }
    Vec2 shown{std::floor(size.x * fit), std::floor(size.y * fit)};
    std::optional<WindowPlacement> before = Placement();
    SDL_SetWindowSize(window, static_cast<int>(shown.x), static_cast<int>(shown.y));
    if (fit < 1) {
        SDL_RenderSetLogicalSize(renderer, static_cast<int>(size.x), static_cast<int>(size.y));
    } else {
        SDL_RenderSetLogicalSize(renderer, 0, 0);
    }
    if (known && before) {
        // A turned window keeps its centre where the player left it, but never reaches off the display.
        Rect at = KeptOnDisplay(before->window, shown, before->display);
        SDL_SetWindowPosition(window, static_cast<int>(at.min.x), static_cast<int>(at.min.y));
    }
}

void SdlPlatform::AllowScreenSaver(bool allowed) {
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

} // namespace Engine
