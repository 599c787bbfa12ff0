#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Scene.h"

#include <optional>
#include <string>
#include <utility>

namespace Ovreline::Core {

/// A scene named by its project path ("Scenes/MainMenu.scene"), as configuration data holds it.
class LevelReference {
public:
    static constexpr const char* SceneFileExtension = ".scene";

    LevelReference() = default;
    explicit LevelReference(std::string path) : scenePath(std::move(path)) {}
    /// Takes the loaded scene's path.
    explicit LevelReference(const Engine::Scene& scene) : scenePath(scene.GetPath()) {}

    const std::string& ScenePath() const { return scenePath; }
    void SetScenePath(std::string path) { scenePath = std::move(path); }
    /// The file-name part of the path without the scene-file extension; none for an empty file name.
    std::optional<std::string> SceneName() const;
    /// The loaded scene of that name; empty when there is none or no name.
    Engine::Ref<Engine::Scene> ToScene() const;

private:
    std::string scenePath;
};

} // namespace Ovreline::Core
