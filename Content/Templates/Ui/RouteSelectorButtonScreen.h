#pragma once

#include "Engine/Scene/SceneObject.h"
#include "Source/Ui/MainMenu/RouteSelectorButton.h"

namespace Content::Templates::Ui {

/// The name the route button's template is registered under.
inline constexpr const char* RouteSelectorButtonTemplate = "RouteSelectorButton";

/// One route button: three faces ("UnlockedState", "LockedState", "CompletedState"), each its own button.
void BuildRouteSelectorButton(Engine::SceneObject& root);
void RegisterRouteSelectorButtonTemplate();

} // namespace Content::Templates::Ui
