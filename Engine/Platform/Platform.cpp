/*
 * Picks a back-end and runs the parts of a frame that back-ends share: screen orientation, input,
 * sound updates and drawing. PollInput applies screen requests, gathers real and scripted events
 * into the shared input state and passes on pause changes. Later, draw sources fill one frame,
 * which Render hands to the device and then clears. Back-ends supply the event reading, screen
 * size and render device; without a device the frame is still collected but goes nowhere. Screen
 * size is kept in both the camera and Screen, so the two are set together.
 */
#include "Engine/Platform/Platform.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Core/EngineError.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SharedLibrary.h"
#include "Engine/Core/Shield.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/Haptics.h"
#include "Engine/Device/StandIns.h"
#include "Engine/Input/Input.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Engine/Platform/Sdl/SdlPlatformFactory.h"
#include "Engine/Render/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Engine {

namespace {

// The window and offscreen back-ends are linked into the tests; the game loads them from this module at the
// first platform that draws, so a headless run never loads the drawing, sound and windowing libraries.
constexpr const char* SdlModuleFile = "skyvora-sdl.so";

std::unique_ptr<Platform> CreateSdlPlatformFromModule(const PlatformOptions& options) {
    using Entry = Platform* (*)(const PlatformOptions*);
    // Both statics are set on the first call only. The module stays loaded because the platform's
    // code lives in it, and a failed load isn't retried: later calls throw again.
    static SharedLibrary module = SharedLibrary::OpenBesideExecutable(SdlModuleFile);
    static Entry create = module.Find<Entry>(SdlPlatformModuleEntry);
    if (create == nullptr) {
        throw EngineError(
            fmt::format("no window or offscreen drawing: the drawing module cannot be loaded ({})", module.Problem()));
    }
    return std::unique_ptr<Platform>(create(&options));
}

} // namespace

std::unique_ptr<Platform> Platform::Create(const PlatformOptions& options) {
    if (options.kind == PlatformKind::None) {
        return std::make_unique<HeadlessPlatform>(options);
    }
    // The address is null when the factory isn't linked into this program; the module is loaded in
    // that case.
    if (&CreateSdlPlatform != nullptr) {
        return CreateSdlPlatform(options);
    }
    return CreateSdlPlatformFromModule(options);
}

PlatformKind Platform::DrawingKindForThisMachine() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as no display.
        if (value != nullptr && *value != '\0') {
            return PlatformKind::Window;
        }
    }
    return PlatformKind::Offscreen;
}

Platform::Platform(PlatformKind backend, const PlatformOptions& options, std::shared_ptr<AudioDevice> sound)
    : kind(backend), landscapeSize(options.landscapeSize), audio(std::move(sound)) {
    // Reset must come first: the orientation is read back from Screen, and OrientedSize depends on
    // it.
    Screen::Reset(options.orientation);
    orientation = Screen::Orientation();
    deviceOrientation = orientation;
    Input::Reset();
    Engine::Audio::SetDevice(audio);
    frame.Camera().screenSize = OrientedSize();
    Screen::SetSize(OrientedSize());
}

Platform::~Platform() {
    Engine::Audio::SetDevice(nullptr);
}

// Keeps the window's centre where it can, then pushes the window onto the display. On a display
// from 0 to 1920, a width of 400 centred at 1800 would start at 1600, so it moves to 1520. A
// window larger than the display starts at the display's minimum edge, since max is applied last.
Rect KeptOnDisplay(const Rect& window, Vec2 size, const Rect& display) {
    Vec2 corner = window.Center() - size * 0.5f;
    for (auto axis : {&Vec2::x, &Vec2::y}) {
        float last = display.max.*axis - size.*axis; // the farthest a window wholly on the display may stand
        corner.*axis = std::max(display.min.*axis, std::min(std::round(corner.*axis), last));
    }
    return {corner, corner + size};
}

Vec2 Platform::OrientedSize() const {
    // Sorts the sides first, so the configured size may be given either way round: 1080 by 1920
    // becomes 1920 by 1080, and is swapped back for portrait.
    Vec2 wide{std::max(landscapeSize.x, landscapeSize.y), std::min(landscapeSize.x, landscapeSize.y)};
    return IsPortrait(orientation) ? Vec2{wide.y, wide.x} : wide;
}

void Platform::SetOrientation(ScreenOrientation turned) {
    Screen::SetOrientation(turned);
    // Applied at once rather than at the next PollInput.
    ApplyScreenRequests();
}

void Platform::DeviceTurned(ScreenOrientation turned) {
    // AutoRotation is a way of choosing an orientation, not one a device can be held in, so the
    // last real one is kept.
    if (turned != ScreenOrientation::AutoRotation) {
        deviceOrientation = turned;
    }
}

void Platform::ApplyScreenRequests() {
    ScreenOrientation wanted = Screen::RequestedOrientation();
    if (wanted == ScreenOrientation::AutoRotation) {
        // If the way the device is held isn't accepted, the screen stays as it is now.
        wanted = Screen::IsAutoRotationAccepted(deviceOrientation) ? deviceOrientation : orientation;
    }
    if (wanted != orientation) {
        Turn(wanted);
    }
    if (appliedSleep != Screen::GetSleepTimeout()) {
        appliedSleep = Screen::GetSleepTimeout();
        AllowScreenSaver(*appliedSleep == SleepTimeout::SystemSetting);
    }
}

void Platform::Turn(ScreenOrientation turned) {
    // Turning between the two landscapes, or the two portraits, leaves the size alone.
    const bool resize = IsPortrait(turned) != IsPortrait(orientation);
    // Must be set before Resize, because OrientedSize reads it.
    orientation = turned;
    if (resize) {
        Resize(OrientedSize());
    }
    frame.Camera().screenSize = ScreenSize();
    Screen::SetSize(ScreenSize());
    Screen::SetShownOrientation(turned);
}

void Platform::AddDrawSource(IDrawSource& source) {
    if (std::find(sources.begin(), sources.end(), &source) == sources.end()) {
        sources.push_back(&source);
    }
}

void Platform::RemoveDrawSource(IDrawSource& source) {
    std::erase(sources, &source);
}

void Platform::SetScriptedInput(std::shared_ptr<ScriptedInput> script) {
    scripted = std::move(script);
}

void Platform::RequestScreenshot(std::filesystem::path file) {
    if (Device() == nullptr) {
        Log::Warning(fmt::format("no screenshot written to {}: the headless back-end draws nothing (use --offscreen)",
                                 file.string()));
        screenshotWritten = false;
        return;
    }
    // Only noted here; the next Render writes it. A second request before then replaces the first.
    screenshot = std::move(file);
}

void Platform::LetGoOfUnusedDrawing() {
    if (RenderDevice* device = Device()) {
        renderer.LetGoOfUnused(*device);
        device->LetGoOfUnused();
    }
}

DeviceMemory Platform::HeldDeviceMemory() {
    RenderDevice* device = Device();
    return device != nullptr ? device->Memory() : DeviceMemory{};
}

DeviceMemory Platform::PeakDeviceMemory() {
    RenderDevice* device = Device();
    return device != nullptr ? device->PeakMemory() : DeviceMemory{};
}

std::size_t Platform::PeakDeviceMemoryTotal() {
    RenderDevice* device = Device();
    return device != nullptr ? device->PeakMemoryTotal() : 0;
}

void Platform::FinishDrawing() {
    if (RenderDevice* device = Device()) {
        device->Finish();
    }
}

bool Platform::PollInput() {
    ApplyScreenRequests();
    InputState& input = Input::State();
    input.BeginFrame();
    events.clear();
    ReadEvents(events);
    if (scripted) {
        // Scripted events are appended after the real ones and take the same path through the loop
        // below.
        scripted->TakeDue(Time::FrameCount(), Time::UnscaledTime(), events);
    }
    std::vector<bool> pauseChanges;
    for (const InputEvent& event : events) {
        input.Apply(event);
        bool paused = event.type == InputEvent::Type::Paused;
        // Repeated pauses or resumes are dropped, but a pause and a resume within one frame are
        // both recorded, in order.
        if ((paused || event.type == InputEvent::Type::Resumed) && paused != appPaused) {
            appPaused = paused;
            pauseChanges.push_back(paused);
            audio->SetApplicationPaused(paused);
        }
    }
    input.EndFrame();
    // Back-ends hear of the cursor only when its state differs from what they were last told.
    if (cursorShown != input.CursorVisible()) {
        cursorShown = input.CursorVisible();
        ShowCursor(*cursorShown);
    }
    if (cursorLocked != input.CursorLocked()) {
        cursorLocked = input.CursorLocked();
        LockCursor(*cursorLocked);
    }
    // Reading events may have changed the window's size, so it is taken again before the frame's
    // callbacks run.
    frame.Camera().screenSize = ScreenSize();
    Screen::SetSize(ScreenSize());
    // After the whole frame's input is read, which OnAppPaused may look at like any later callback.
    if (Runtime* engine = Runtime::TryCurrent()) {
        for (bool paused : pauseChanges) {
            engine->Loop().NotifyAppPaused(paused);
        }
    }
    return !input.QuitRequested();
}

void Platform::EndFrame() {
    audio->Update(Time::UnscaledDelta(), Time::TimeScale());
    Haptics::Update(Time::UnscaledDelta());
    StandIns::Update(Time::UnscaledDelta());
}

void Platform::BeforeLateFrame() {
    scene.MoveCamera();
}

void Platform::BeforeRender() {
    scene.Update(ScreenSize());
}

void Platform::Render() {
    scene.Draw(frame);
    // Iterates over a copy, because a source may add or remove sources while it draws, which would
    // invalidate iterators into the original list.
    for (IDrawSource* source : std::vector<IDrawSource*>(sources)) {
        Shield("drawing", nullptr, [&] { source->Draw(frame); });
    }
    if (RenderDevice* device = Device()) {
        using Clock = std::chrono::steady_clock;
        // The measured time covers rendering, any screenshot and the device's EndFrame.
        auto start = Clock::now();
        renderer.Render(frame, *device);
        if (screenshot) {
            // Taken after the picture is rendered and before the device ends the frame.
            screenshotWritten = device->SaveScreenshot(*screenshot);
            screenshot.reset();
        }
        device->EndFrame();
        auto end = Clock::now();
        drawTimes.Add(std::chrono::duration<double, std::milli>(end - start).count());
        // The first drawn frame has no predecessor and so adds no interval.
        if (lastDrawn) {
            intervals.Add(std::chrono::duration<double, std::milli>(end - *lastDrawn).count());
        }
        lastDrawn = end;
    }
    // Done even without a device, or the headless back-end would pile up each frame's drawing.
    frame.Clear();
}

} // namespace Engine
