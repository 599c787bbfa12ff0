#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Tutorial/TutorialElement.h"

#include <string>

namespace Content::Templates::Ui {

/// Makes `object` one a tutorial can lift: a canvas of its own (drawn with its parent's until lifted) and the
/// element with its id (empty for one that names itself when refreshed).
Engine::Ref<Source::Tutorial::TutorialElement> AddTutorialElement(Engine::SceneObject& object, std::string id = {});

/// The menu tutorials placed in the main-menu scene, each on a canvas of its own over the menu: the route, the
/// unlock and the upgrade lesson, in that order.
void BuildMenuTutorials();

} // namespace Content::Templates::Ui
