#include "Content/Scenes/MainMenuScene.h"

#include "Content/Scenes/CoastBackdrop.h"

namespace Content::Scenes {

void BuildMainMenuScene(Engine::Scene&) {
    BuildCoastBackdrop(Engine::VectorSpriteRegistry::Shared());
}

} // namespace Content::Scenes
