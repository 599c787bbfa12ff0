#pragma once

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Loop/IFrameSystem.h"
#include "Engine/Platform/FrameTimes.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/DrawListRenderer.h"
#include "Engine/Render/IDrawSource.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/Screen.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class PlatformKind {
    Window,    ///< an SDL window on the display
    Offscreen, ///< SDL's offscreen video driver: drawn for screenshots, nothing shown
    None,      ///< tests: no SDL at all, nothing drawn, no sound
};

struct PlatformOptions {
    PlatformKind kind = PlatformKind::None;
    std::string title = "Skyvora";
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    Vec2 landscapeSize{1280, 720}; ///< pixels; portrait swaps the sides
    bool audio = true;             ///< try to open a sound device (window and offscreen); silent if none
    bool vsync = true;             ///< window only
    /// Draw with SDL's software renderer even where an accelerated one starts (comparisons, machines
    /// whose driver misdraws).
    bool softwareDrawing = false;
};

/// Where a desktop window stands and the part of its display it may cover, in the desktop's pixels (y down).
struct WindowPlacement {
    Rect window;
    Rect display;
};

/// The rectangle of `size` that keeps `window`'s centre as far as `display` allows and lies wholly on it (at its
/// top-left corner when larger than it), in whole pixels.
Rect KeptOnDisplay(const Rect& window, Vec2 size, const Rect& display);

/// The machine the game runs on: window (or none), input, sound. As a frame system it reads the
/// frame's input (and the screen size) in PollInput, runs the scene's camera director and view checks
/// in BeforeRender (also headless), and in Render adds the scene's renderers and the draw sources to
/// `Frame()` and draws it. Going to the background and coming back (Paused and Resumed events, real or
/// scripted) reach the running engine's FrameLoop::NotifyAppPaused from PollInput, once per change of state.
/// One platform at a time: it installs its input state and sound device as
/// Input::State() and Audio::Device() while it lives.
class Platform : public IFrameSystem {
public:
    /// Throws EngineError naming the cause when the window or offscreen back-end cannot start.
    static std::unique_ptr<Platform> Create(const PlatformOptions& options);
    /// Window when a display is named ($DISPLAY or $WAYLAND_DISPLAY), else Offscreen.
    static PlatformKind DrawingKindForThisMachine();

    ~Platform() override;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    PlatformKind Kind() const { return kind; }
    /// Drawing pixels of the screen (or of the offscreen frame, or the nominal size for None).
    virtual Vec2 ScreenSize() const = 0;
    /// What draws the frames ("opengles2", "opengl", "software"); empty for the None back-end.
    virtual std::string RendererName() const { return {}; }
    /// True when showing a frame waits for the display's next 60 Hz refresh, so the frame loop need not
    /// sleep to keep its pace (a window on a 60 Hz display with vsync).
    virtual bool PresentWaitsForRefresh() const { return false; }
    ScreenOrientation Orientation() const { return orientation; }
    /// The window's place on its display; none offscreen and headless.
    virtual std::optional<WindowPlacement> Placement() const { return std::nullopt; }
    /// Turns the screen at once, as Screen::SetOrientation does at the next frame: landscape 1280x720 becomes
    /// portrait 720x1280 and back.
    void SetOrientation(ScreenOrientation turned);
    /// The device was turned (a phone's sensor; tests). Under Screen's AutoRotation the screen follows at the next
    /// frame when that rotation is accepted. The desktop has no sensor: its window keeps its orientation.
    void DeviceTurned(ScreenOrientation turned);
    /// The sleep timeout last given to the system; none before the first frame.
    std::optional<SleepTimeout> AppliedSleepTimeout() const { return appliedSleep; }

    /// What the next Render draws; renderers fill it during the frame. Cleared after each Render.
    DrawList& Frame() { return frame; }
    const RenderStats& LastRender() const { return renderer.LastFrame(); }
    /// Off: kept layers and tessellations are drawn anew every frame (to compare their cost).
    void SetRenderCaching(bool on) { renderer.SetCaching(on); }
    /// Wall-clock time from one drawn frame to the next, and the time each took to draw and show.
    const FrameTimes& FrameIntervals() const { return intervals; }
    const FrameTimes& DrawTimes() const { return drawTimes; }
    /// Lets go of what drawing keeps for reuse that the last frame did not use: at a change of scene, what the
    /// screen that went showed.
    void LetGoOfUnusedDrawing();
    /// What the drawing device holds now; the most of each part it held, and the most of all at once (none for the
    /// None back-end).
    DeviceMemory HeldDeviceMemory();
    DeviceMemory PeakDeviceMemory();
    std::size_t PeakDeviceMemoryTotal();
    /// Waits for the drawing of the frames so far to be done (timing); nothing for the None back-end.
    void FinishDrawing();
    AudioDevice& Audio() { return *audio; }

    /// `source` draws into every frame after the scene until removed; it must outlive its registration.
    void AddDrawSource(IDrawSource& source);
    void RemoveDrawSource(IDrawSource& source);

    /// Events from `script` are read with the real ones from the next poll on; null stops it.
    void SetScriptedInput(std::shared_ptr<ScriptedInput> script);
    const std::shared_ptr<ScriptedInput>& GetScriptedInput() const { return scripted; }
    /// Writes a PNG of the next frame drawn. The None back-end draws nothing: it warns and writes nothing.
    void RequestScreenshot(std::filesystem::path file);
    /// The outcome of the last screenshot taken: true when written, nullopt before any.
    std::optional<bool> LastScreenshotWritten() const { return screenshotWritten; }

    bool PollInput() override;
    void BeforeLateFrame() override;
    void BeforeRender() override;
    void Render() override;
    /// Moves the sound device's play heads and the haptics on by the frame's real time; applies the time scale to
    /// the sound.
    void EndFrame() override;

protected:
    Platform(PlatformKind backend, const PlatformOptions& options, std::shared_ptr<AudioDevice> sound);

    /// Appends what the player did since the last call (a closed window is a Quit event).
    virtual void ReadEvents(std::vector<InputEvent>& out) = 0;
    /// Null for the None back-end.
    virtual RenderDevice* Device() = 0;
    virtual void ShowCursor(bool visible) { (void)visible; }
    virtual void LockCursor(bool locked) { (void)locked; }
    virtual void Resize(Vec2 size) { (void)size; }
    /// Lets the display dim and sleep as the system says, or keeps it lit.
    virtual void AllowScreenSaver(bool allowed) { (void)allowed; }
    Vec2 OrientedSize() const;

private:
    /// Applies what game code asked of the Screen: its orientation and sleep timeout.
    void ApplyScreenRequests();
    void Turn(ScreenOrientation turned);

    PlatformKind kind;
    ScreenOrientation orientation;
    ScreenOrientation deviceOrientation;
    std::optional<SleepTimeout> appliedSleep;
    Vec2 landscapeSize;
    std::shared_ptr<AudioDevice> audio;
    std::shared_ptr<ScriptedInput> scripted;
    std::vector<InputEvent> events;
    DrawList frame;
    DrawListRenderer renderer;
    SceneRenderer scene;
    std::vector<IDrawSource*> sources;
    std::optional<std::filesystem::path> screenshot;
    std::optional<bool> screenshotWritten;
    std::optional<bool> cursorShown;
    std::optional<bool> cursorLocked;
    bool appPaused = false;
    FrameTimes intervals;
    FrameTimes drawTimes;
    std::optional<std::chrono::steady_clock::time_point> lastDrawn;
};

} // namespace Engine
