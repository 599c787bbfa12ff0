#pragma once

#include "Engine/Scene/Scene.h"

namespace Content::Scenes {

/// The route flight's scene: the main camera with its director and the wind simulator; the game mode builds the
/// rest.
void BuildTransporterGameModeScene(Engine::Scene& scene);

} // namespace Content::Scenes
