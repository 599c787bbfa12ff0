#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Canvas.h"

namespace Source::Ui {

/// The canvas on the component's own object, made to draw just above the nearest canvas on an active object
/// above it (the component's object is inactive by then, so its own canvas does not count). Empty without one.
Engine::Ref<Engine::Canvas> SortAboveEnclosingCanvas(const Engine::Component& component);

} // namespace Source::Ui
