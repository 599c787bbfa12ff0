#pragma once

#include "Engine/Scene/Scene.h"

namespace Content::Scenes {

/// The scene shown while another loads (the game also starts in it): the day sky with the game's name.
void BuildLoadingScene(Engine::Scene& scene);

} // namespace Content::Scenes
