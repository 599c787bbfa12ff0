#pragma once

#include "Engine/Scene/Scene.h"

namespace Content::Scenes {

/// The main menu: its camera over the country map that the menu's pawn draws.
void BuildMainMenuScene(Engine::Scene& scene);

} // namespace Content::Scenes
