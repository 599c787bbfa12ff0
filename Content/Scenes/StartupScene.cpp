/*
 * Registers an empty scene under a name and path, then selects that name for startup.
 */
#include "Content/Scenes/StartupScene.h"

#include "Engine/Scene/SceneManager.h"

namespace Content {

void RegisterStartupScene() {
    Engine::SceneManager::Register("StartupScene", "Scenes/StartupScene.scene", [](Engine::Scene&) {});
    Engine::SceneManager::SetStartupScene("StartupScene");
}

} // namespace Content
