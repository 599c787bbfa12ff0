#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Data/DataAsset.h"
#include "Engine/Scene/Scene.h"

#include <memory>
#include <vector>

namespace Ovreline::Core {

class OvrelConfiguration;
class PlayerInfo;
class World;

/// The framework's process-wide root: made once after the engine loaded the first scene, it reads the
/// configuration and from then on boots a fresh world for every scene that finishes loading (but the loading
/// scene) and shuts it down before the scene is unloaded through the loading scene. It keeps the local players
/// for the whole run. A copy of the configured game-instance asset.
///
/// Boot of a scene's world, in this order: the world copy (named "<world class> for <scene>"), BootWorld
/// (subsystems, collected scene actors, game mode), SpawnPlayer, the game mode's LateBeginPlay, World::BeginPlay.
class GameInstance : public Engine::DataAsset {
public:
    GameInstance();
    /// A copy for the run: no world, configuration or players yet.
    GameInstance(const GameInstance& other);
    ~GameInstance() override;

    /// The start-up hook, once the first scene's objects exist: loads "OvrelGameConfiguration", makes the
    /// instance and starts the game. A second call only logs an error.
    static void OnGameLoad();
    /// Subscribes to the level manager's events and boots the active scene, or, when the game starts inside the
    /// loading scene, loads the startup scene (the one load that reports progress).
    void InitiateGame(std::shared_ptr<OvrelConfiguration> configuration);
    /// Throws GameException when the scene has no game mode (no override and no default).
    void BootstrapWorldForLevel(Engine::Scene& scene);

    /// Player 0, made on first use and the same in every later world.
    std::shared_ptr<PlayerInfo> GetInitialLocalPlayer();
    int TotalLocalPlayers() const { return static_cast<int>(localPlayers.size()); }
    /// The running scene's world; empty between a shutdown and the next boot.
    Engine::Ref<World> GetWorld() const;
    /// Set only by InitiateGame.
    const std::shared_ptr<OvrelConfiguration>& GameInstanceConfiguration() const { return configuration; }

    /// The live instance; empty before OnGameLoad.
    static Engine::Ref<GameInstance> GetInstance();
    /// Forgets the instance and its level subscriptions: the end of a run (each test starts a game afresh).
    static void EndGame();

private:
    void OnLevelLoaded(Engine::Scene& scene);
    void OnLevelUnloading(Engine::Scene& scene);
    bool IsLoadingScene(const Engine::Scene& scene) const;
    std::shared_ptr<PlayerInfo> GetPlayerOne() const;

    static inline std::shared_ptr<GameInstance> gameInstance;

    std::shared_ptr<World> world;
    std::shared_ptr<OvrelConfiguration> configuration;
    std::vector<std::shared_ptr<PlayerInfo>> localPlayers;
};

/// Registers the framework's data-asset types with Resources ("OvrelConfiguration", "GameInstance", "World").
void RegisterFrameworkTypes();

} // namespace Ovreline::Core
