#pragma once

#include "Engine/Scene/Scene.h"

namespace Content::Scenes {

/// The scene the game starts into. For now the world backdrop: an airliner flying over the coast.
void BuildMainMenuScene(Engine::Scene& scene);

} // namespace Content::Scenes
