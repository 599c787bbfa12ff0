/*
 * Derives a scene's bare name from its stored path and looks up the loaded scene by that name.
 */
#include "Ovreline/Core/LevelReference.h"

#include "Engine/Scene/SceneManager.h"

#include <string_view>

namespace Ovreline::Core {

std::optional<std::string> LevelReference::SceneName() const {
    std::string_view path = scenePath;
    // Both separators count. "Scenes/MainMenu.scene" loses its first 7 characters here, then the
    // extension at index 8, leaving "MainMenu".
    if (auto separator = path.find_last_of("/\\"); separator != std::string_view::npos) {
        path.remove_prefix(separator + 1);
    }
    // A file name without the extension is taken whole.
    if (auto extension = path.rfind(SceneFileExtension); extension != std::string_view::npos) {
        path = path.substr(0, extension);
    }
    // "Scenes/" and ".scene" both end up empty here.
    if (path.empty()) {
        return std::nullopt;
    }
    return std::string(path);
}

Engine::Ref<Engine::Scene> LevelReference::ToScene() const {
    auto name = SceneName();
    return name ? Engine::SceneManager::GetSceneByName(*name) : Engine::Ref<Engine::Scene>();
}

} // namespace Ovreline::Core
