#pragma once

#include "Ovreline/Core/Actor.h"

namespace Source::Tutorial {

/// The in-flight tutorial's instructions, spawned by the tutorial flight once its pre-flight card has gone and
/// deactivated when the player leaves the aircraft. It gives no instructions yet: until it does, no template of it
/// is registered, and the menu offers no tutorial.
class TutorialRunner : public Ovreline::Core::Actor {};

/// The name its template will be registered under; the menu's tutorial entries wait for it.
inline constexpr const char* TutorialRunnerTemplate = "TutorialRunner";

} // namespace Source::Tutorial
