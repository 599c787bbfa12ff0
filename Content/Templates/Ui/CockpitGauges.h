#pragma once

#include "Engine/Core/Color.h"

namespace Engine {
class SceneObject;
}

namespace Content::Templates::Ui {

/// The dark, slightly see-through pill the cockpit's readouts over the view stand on.
inline constexpr Engine::Color HudPill = Engine::Color::FromRgb(0x1A1F26, 0.82f);

/// The dials and displays of the landscape cockpit: two rows of dials in the panel's middle, the route, wind and
/// score along the screen's top.
void BuildLandscapeGauges(Engine::SceneObject& canvas, Engine::SceneObject& panel);
/// The portrait cockpit's: one row of dials on a strip over the controls, the route, wind and score at the top.
/// Returns the strip, the cockpit's new top edge.
Engine::SceneObject& BuildPortraitGauges(Engine::SceneObject& canvas, Engine::SceneObject& panel);

/// The landscape cockpit's warnings: the banners across the top of the view, the landing warnings under them, the
/// lights on the panel's top edge, and the failure panels over everything (built last, so they cover the cockpit).
void BuildLandscapeWarnings(Engine::SceneObject& canvas, Engine::SceneObject& panel);
/// The portrait cockpit's, the lights on the dials' strip beside the autopilot.
void BuildPortraitWarnings(Engine::SceneObject& canvas, Engine::SceneObject& strip);

} // namespace Content::Templates::Ui
