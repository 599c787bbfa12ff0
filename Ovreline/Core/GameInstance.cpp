/*
 * Ties the life of a world to the coming and going of scenes. OnGameLoad clones the configured
 * instance and hands over to InitiateGame, which subscribes to the level manager and deals with
 * the scene that is already active. From then on the level manager's events drive the work: a
 * finished load leads to BootstrapWorldForLevel, a coming unload shuts the world down and drops
 * it. The static instance, its configuration and its player list outlast the scenes, while the
 * world is replaced. The configuration must be stored before a level handler runs, because the
 * handlers read it unchecked.
 */
#include "Ovreline/Core/GameInstance.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/SceneManager.h"
#include "Ovreline/Bt/BehaviourTree.h"
#include "Ovreline/Bt/Data/DataContextRegistry.h"
#include "Ovreline/Core/ClassName.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/OvrelConfiguration.h"
#include "Ovreline/Core/PlayerInfo.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/LevelLoadProgress.h"

namespace Ovreline::Core {

GameInstance::GameInstance() = default;

GameInstance::GameInstance(const GameInstance& other) : Engine::DataAsset(other) {}

GameInstance::~GameInstance() = default;

Engine::Ref<GameInstance> GameInstance::GetInstance() {
    return Engine::Ref<GameInstance>(gameInstance);
}

// Calling it with no instance does nothing. The handlers are removed first because Remove needs
// the live object; after the reset there would be nothing left to name as the subscriber.
void GameInstance::EndGame() {
    if (gameInstance != nullptr) {
        LevelManager::OnLevelLoaded.Remove(*gameInstance, &GameInstance::OnLevelLoaded);
        LevelManager::BeforeLevelUnload.Remove(*gameInstance, &GameInstance::OnLevelUnloading);
        gameInstance.reset();
    }
}

Engine::Ref<World> GameInstance::GetWorld() const {
    return Engine::Ref<World>(world);
}

bool GameInstance::IsLoadingScene(const Engine::Scene& scene) const {
    // A scene made at run time has no path; it is never the loading scene.
    const std::string& loadingPath = configuration->LoadingScene().ScenePath();
    return !loadingPath.empty() && scene.GetPath() == loadingPath;
}

void GameInstance::OnLevelLoaded(Engine::Scene& scene) {
    // With automatic bootstrapping switched off the scene gets no world from this handler, and
    // BootstrapWorldForLevel has to be called directly.
    if (!IsLoadingScene(scene) && configuration->AutoBootstrapWorld()) {
        BootstrapWorldForLevel(scene);
    }
}

void GameInstance::OnLevelUnloading(Engine::Scene& scene) {
    (void)scene;
    // The world is empty when the scene never got one. Otherwise it is shut down before the
    // reference is dropped, while the scene's objects still exist.
    if (world) {
        world->ShutdownWorld();
    }
    world.reset();
}

void GameInstance::BootstrapWorldForLevel(Engine::Scene& scene) {
    // Resolved before the world member is touched, so a scene without a game mode throws and
    // leaves the previous value of the member as it was.
    const ActorTemplate<GameMode> gameModeTemplate = configuration->GetGameModeFor(scene);
    if (!gameModeTemplate) {
        throw Exceptions::GameException("Unable to find a game mode for scene '" + scene.GetName() +
                                        "' and fallback game mode is null.");
    }
    // Stored in the member before booting, so GetWorld already returns the new world to code that
    // runs during BootWorld and SpawnPlayer.
    world = configuration->WorldType()->Clone<World>();
    world->SetName(ClassNameOf(*world) + " for " + scene.GetName());
    world->BootWorld(gameModeTemplate, configuration->WorldSubsystems());
    world->SpawnPlayer(GetInitialLocalPlayer());
    Engine::Ref<GameMode> gameMode = world->GetGameMode();
    if (!gameMode) {
        throw Exceptions::GameException("Spawned world is null. Template we tried to spawn from is " +
                                        gameModeTemplate.GetName());
    }
    gameMode->LateBeginPlay();
    world->BeginPlay();
}

std::shared_ptr<PlayerInfo> GameInstance::GetInitialLocalPlayer() {
    if (!localPlayers.empty()) {
        return GetPlayerOne();
    }
    // The only place that adds a player, so the list grows from empty to one entry with id 0 and
    // later calls find that same entry through GetPlayerOne.
    return localPlayers.emplace_back(std::make_shared<PlayerInfo>(0));
}

std::shared_ptr<PlayerInfo> GameInstance::GetPlayerOne() const {
    for (const auto& player : localPlayers) {
        if (player->PlayerId() == 0) {
            return player;
        }
    }
    return nullptr;
}

void RegisterFrameworkTypes() {
    Engine::Resources::RegisterType<OvrelConfiguration>("OvrelConfiguration");
    Engine::Resources::RegisterType<GameInstance>("GameInstance");
    Engine::Resources::RegisterType<World>("World");
    Engine::Resources::RegisterType<Bt::BehaviourTree>("BehaviourTree");
    Engine::Resources::RegisterType<Bt::Data::DataContext>("DataContext");
    Engine::Resources::RegisterType<Bt::Data::DataContextRegistry>("DataContextRegistry");
}

void GameInstance::OnGameLoad() {
    // Comes ahead of the configuration lookup, so the type names are registered by the time assets
    // are asked for.
    RegisterFrameworkTypes();
    std::shared_ptr<OvrelConfiguration> found = OvrelConfiguration::GetConfiguration();
    if (gameInstance != nullptr) {
        Engine::Log::Error("Calling GameLoad but GameInstance already exists. Will not override.");
        return;
    }
    if (found == nullptr) {
        Engine::Log::Error(std::string("No framework configuration: the data asset \"") +
                           OvrelConfiguration::ResourceName + "\" is missing, so no scene gets a world.");
        return;
    }
    // The static is set before InitiateGame runs, since the first world boots inside that call and
    // the level manager reads its default loading time through GetInstance.
    gameInstance = found->GameInstanceType()->Clone<GameInstance>();
    gameInstance->InitiateGame(found);
}

void GameInstance::InitiateGame(std::shared_ptr<OvrelConfiguration> gameConfiguration) {
    // A configuration without a loading scene name passes "", which makes the level manager
    // replace scenes directly.
    LevelManager::SetLoadingScene(gameConfiguration->LoadingScene().SceneName().value_or(""));
    LevelManager::OnLevelLoaded.Add(*this, &GameInstance::OnLevelLoaded);
    LevelManager::BeforeLevelUnload.Add(*this, &GameInstance::OnLevelUnloading);
    // Moved only after its last use as a parameter, and before IsLoadingScene and OnLevelLoaded
    // below, which dereference the member.
    configuration = std::move(gameConfiguration);

    Engine::Ref<Engine::Scene> active = Engine::SceneManager::GetActiveScene();
    if (!active) {
        Engine::Log::Warning("The game started without an active scene; the next loaded scene gets the first world.");
    } else if (!IsLoadingScene(*active)) {
        // This scene finished loading before the subscription above, so no event will come for it
        // and the handler is called by hand.
        OnLevelLoaded(*active);
    } else {
        // The -1 asks for the configured minimum time, which can be found because the instance and
        // its configuration are both in place by now.
        LevelManager::LoadLevelAsync(configuration->StartupScene().SceneName().value_or(""),
                                     Tools::LevelLoadProgress::OnProgress, -1);
    }
}

} // namespace Ovreline::Core
