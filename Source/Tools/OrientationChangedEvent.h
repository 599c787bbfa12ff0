#pragma once

#include "Engine/Render/Screen.h"
#include "Ovreline/Tools/Events/Event.h"

namespace Source::Tools {

/// Published after the screen orientation changed; the value is the platform's (portrait 1, landscape-left 3,
/// landscape-right 4).
class OrientationChangedEvent : public Ovreline::Tools::Events::Event<OrientationChangedEvent> {
public:
    explicit OrientationChangedEvent(int screenOrientation) : ScreenOrientation(screenOrientation) {}

    int ScreenOrientation;

    /// Turns the screen and tells everyone that follows it (the aircraft's cockpit).
    static void Turn(Engine::ScreenOrientation orientation) {
        Engine::Screen::SetOrientation(orientation);
        OrientationChangedEvent(static_cast<int>(orientation)).Call();
    }
};

} // namespace Source::Tools
