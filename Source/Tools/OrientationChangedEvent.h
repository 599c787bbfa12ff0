#pragma once

#include "Ovreline/Tools/Events/Event.h"

namespace Source::Tools {

/// Published after the screen orientation changed; the value is the platform's (portrait 1, landscape-left 3,
/// landscape-right 4).
class OrientationChangedEvent : public Ovreline::Tools::Events::Event<OrientationChangedEvent> {
public:
    explicit OrientationChangedEvent(int screenOrientation) : ScreenOrientation(screenOrientation) {}

    int ScreenOrientation;
};

} // namespace Source::Tools
