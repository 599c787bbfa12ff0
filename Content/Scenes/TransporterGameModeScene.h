#pragma once

#include "Engine/Scene/Scene.h"

namespace Content::Scenes {

/// The route flight's scene: the main camera with its director, the wind simulator and the terrain's background;
/// the game mode builds the rest.
void BuildTransporterGameModeScene(Engine::Scene& scene);

} // namespace Content::Scenes
