#pragma once

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"
#include "Engine/Scene/Scene.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Ovreline/Core/GameMode.h"
#include "Ovreline/Core/LevelReference.h"
#include "Ovreline/Core/Subsystems/WorldSubsystem.h"

#include <memory>
#include <vector>

namespace Ovreline::Core {

class GameInstance;
class World;

/// A per-scene game mode of the configuration.
struct MapGameModeOverrides {
    LevelReference scene;
    ActorTemplate<GameMode> gameModeOverrideTemplate;
};

/// The framework's configuration, the data asset "OvrelGameConfiguration": which game instance and world to
/// copy, which game mode each scene gets, the startup and loading scenes, the default minimum loading time and
/// the world subsystems every world copies, in order (also the search order of World::GetSubsystem).
///
/// JSON fields: "autoBootstrapWorld" (default true), "defaultGameModeTemplate" (a template name),
/// "defaultGameInstanceTemplate" and "defaultWorldTemplate" (data-asset names), "startupScene" and "loadingScene"
/// (scene paths), "defaultMinimumLoadingTime" (seconds, not negative), "gameModeOverrides" (objects with "scene"
/// and "gameModeOverrideTemplate"), "worldSubsystems" (data-asset names).
class OvrelConfiguration : public Engine::DataAsset {
public:
    static constexpr const char* ResourceName = "OvrelGameConfiguration";

    OvrelConfiguration();
    OvrelConfiguration(const OvrelConfiguration& other);
    ~OvrelConfiguration() override;

    /// Every authored key, unit and bound of the configuration; Read goes through it.
    static const Engine::AuthoredFields<OvrelConfiguration>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    /// The resource "OvrelGameConfiguration"; nullptr (with a warning) when there is none.
    static std::shared_ptr<OvrelConfiguration> GetConfiguration();

    /// The authored game instance, or a new default one when none is set.
    std::shared_ptr<GameInstance> GameInstanceType() const;
    /// The authored world, or a new default one when none is set.
    std::shared_ptr<World> WorldType() const;
    const std::vector<std::shared_ptr<Subsystems::WorldSubsystem>>& WorldSubsystems() const { return worldSubsystems; }
    const LevelReference& LoadingScene() const { return loadingScene; }
    const LevelReference& StartupScene() const { return startupScene; }
    float DefaultMinimumLoadingTime() const { return defaultMinimumLoadingTime; }
    bool AutoBootstrapWorld() const { return autoBootstrapWorld; }

    /// The first override row whose scene is this loaded scene, else the default (which may be missing).
    ActorTemplate<GameMode> GetGameModeFor(const Engine::Scene& scene) const;
    /// Replaces the template of the scene's row, or appends a row for the scene.
    void RegisterSceneOverride(const Engine::Scene& scene, ActorTemplate<GameMode> gameModeTemplate);

    /// Read from Content/Data/OvrelGameConfiguration.json (Fields() lists the keys); tests set them in code.
    bool autoBootstrapWorld = true;
    ActorTemplate<GameMode> defaultGameModeTemplate;
    std::shared_ptr<GameInstance> defaultGameInstanceTemplate;
    std::shared_ptr<World> defaultWorldTemplate;
    LevelReference startupScene;
    LevelReference loadingScene;
    float defaultMinimumLoadingTime = 0;
    std::vector<MapGameModeOverrides> gameModeOverrides;
    std::vector<std::shared_ptr<Subsystems::WorldSubsystem>> worldSubsystems;
};

} // namespace Ovreline::Core
