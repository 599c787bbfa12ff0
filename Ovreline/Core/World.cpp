/*
 * Runs one scene's life from boot to shutdown, with the tick manager as the hub for starting and
 * ticking its objects. Spawned actors pass through RegisterActor, which lists them, sets their
 * world and schedules their start. Actors already in the scene are only listed by BootWorld and
 * wait for BeginPlay, which recognises them by their different or empty world. BootWorld must come
 * first, since scheduling and tick registration throw without a tick manager.
 */
#include "Ovreline/Core/World.h"

#include "Engine/Scene/SceneManager.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Ovreline/Core/PlayerInfo.h"
#include "Ovreline/Gameplay/PlayerStart.h"

#include <algorithm>

namespace Ovreline::Core {

World::World() = default;

World::World(const World& other) : Engine::DataAsset(other) {}

World::~World() = default;

Ticking::TickManager& World::GetTickManager() const {
    if (tickManager == nullptr) {
        throw Exceptions::GameException("World " + GetName() +
                                        " has no tick manager yet: boot it (BootWorld) before anything registers");
    }
    return *tickManager;
}

void World::BootWorld(const ActorTemplate<GameMode>& gameModeTemplate,
                      const std::vector<std::shared_ptr<Subsystems::WorldSubsystem>>& worldSubsystems) {
    // Must come first: registering the subsystems and spawning the game mode both reach
    // GetTickManager, which throws while this is null.
    tickManager = std::make_shared<Ticking::TickManager>();

    Engine::Ref<Engine::SceneObject> tickerObject = Engine::SceneObject::Create("Frame Ticker");
    frameTickerInstance = tickerObject->AddComponent<Ticking::FrameTicker>();
    frameTickerInstance->SetTickManager(tickManager);

    for (const auto& system : worldSubsystems) {
        if (system != nullptr) {
            RegisterSubsystem(*system);
        }
    }

    // The assignment replaces the whole list, so it has to precede the game mode's spawn, which
    // appends to it.
    liveActors = Engine::SceneManager::FindObjectsOfType<Actor>();

    if (!gameMode) {
        gameMode = gameModeTemplate ? SpawnActor<GameMode>(gameModeTemplate, Engine::Vec2::Zero(), 0)
                                    : SpawnActor<GameMode>(std::string("Default Game Mode"));
    }
    // Destroyed with the game mode.
    tickerObject->SetParent(Engine::Ref<Engine::SceneObject>(gameMode->GetSceneObject()));
}

void World::RegisterSubsystem(const Subsystems::WorldSubsystem& system) {
    auto copy = system.Clone<Subsystems::WorldSubsystem>();
    // Listing the copy and setting its world come before scheduling, because it begins play at
    // once and its BeginPlay may already ask for either.
    subsystems.push_back(copy);
    copy->SetWorld(Engine::Ref<World>(*this));
    GetTickManager().ScheduleBeginPlay(*copy);
}

namespace {

std::uint64_t actorsRegistered = 0;

} // namespace

std::uint64_t World::ActorsRegistered() {
    return actorsRegistered;
}

void World::RegisterActor(Actor& actor) {
    // Actors collected by BootWorld do not pass through here, so they are not counted.
    ++actorsRegistered;
    liveActors.emplace_back(actor);
    actor.SetWorld(Engine::Ref<World>(*this));
    GetTickManager().ScheduleBeginPlay(actor);
}

void World::UnregisterActor(Actor& actor) {
    // Before boot there is no tick entry to remove, and World::UnregisterTickFunc would throw.
    if (tickManager != nullptr) {
        actor.UnregisterTickFunc();
    }
    auto at = std::find(liveActors.begin(), liveActors.end(), Engine::Ref<Actor>(actor));
    if (at != liveActors.end()) {
        liveActors.erase(at);
    }
}

void World::BeginPlay() {
    const Engine::Ref<World> self(*this);
    for (std::size_t i = 0; i < liveActors.size(); ++i) {
        // Held by value, because a BeginPlay that spawns actors can reallocate the list. If the
        // first of 3 actors spawns one, the walk goes on to index 3, but RegisterActor has already
        // given that actor this world, so it does not begin twice.
        Engine::Ref<Actor> actor = liveActors[i];
        if (actor && actor->GetWorld() != self) {
            actor->SetWorld(self);
            GetTickManager().ScheduleBeginPlay(*actor);
        }
    }
}

void World::ShutdownWorld() {
    // Each pass shortens the list by one: UnregisterActor erases the live front entry, and a dead
    // reference, which has nothing to unregister, is erased directly.
    while (!liveActors.empty()) {
        if (Actor* actor = liveActors.front().TryGet()) {
            UnregisterActor(*actor);
        } else {
            liveActors.erase(liveActors.begin());
        }
    }
    for (const auto& system : subsystems) {
        Engine::Destroy(*system);
    }
    subsystems.clear();
    // The ticker object is a child of the game mode's object, so it may already be gone with it.
    if (frameTickerInstance) {
        Engine::Destroy(frameTickerInstance->GetSceneObject());
    }
}

void World::SpawnPlayer(const std::shared_ptr<PlayerInfo>& playerInfo) {
    if (!gameMode) {
        throw Exceptions::GameException("World " + GetName() + " has no game mode to spawn the player: boot it first");
    }
    Engine::Vec2 position = Engine::Vec2::Zero();
    float rotation = 0;
    // The search covers the actors BootWorld collected, so a start point is found even though the
    // scene's actors have not begun play.
    if (auto start = FindActorOfType<Gameplay::PlayerStart>()) {
        position = start->GetSceneObject().GetPosition();
        rotation = start->GetSceneObject().GetRotation();
    }
    gameMode->SpawnPlayer(playerInfo, position, rotation);
}

Engine::Ref<Engine::SceneObject> World::RegisterAll(const Engine::Ref<Engine::SceneObject>& copy) {
    for (const auto& actor : copy->GetComponentsInChildren<Actor>(true)) {
        // Registering an actor begins it at once, and that could destroy one further along in this
        // list.
        if (actor) {
            RegisterActor(*actor);
        }
    }
    return copy;
}

Engine::Ref<Engine::SceneObject> World::SpawnActor(const Engine::Template& source) {
    return RegisterAll(Engine::Instantiate(source));
}

Engine::Ref<Engine::SceneObject> World::SpawnActor(const Engine::Template& source, Engine::Vec2 position,
                                                   float rotationDegrees) {
    return RegisterAll(Engine::Instantiate(source, position, rotationDegrees));
}

Engine::Ref<Engine::SceneObject> World::SpawnActor(const Engine::Template& source,
                                                   const Engine::Ref<Engine::SceneObject>& parent) {
    return RegisterAll(Engine::Instantiate(source, parent, Engine::ParentPlacement::LocalOrigin));
}

Engine::Ref<Engine::SceneObject> World::SpawnActor(const Engine::Template& source,
                                                   const Engine::Ref<Engine::SceneObject>& parent,
                                                   Engine::Vec2 localPosition, float localRotationDegrees) {
    return RegisterAll(Engine::Instantiate(source, parent, localPosition, localRotationDegrees));
}

void World::RegisterTickFunc(Ticking::TickFunc& tickFunc) {
    GetTickManager().RegisterTickFunc(tickFunc);
}

void World::UnregisterTickFunc(Ticking::TickFunc& tickFunc) {
    GetTickManager().UnregisterTickFunc(tickFunc);
}

void World::HandleTickChanges() {
    // Removals go first, so for an entry with both changes queued the addition is handled last.
    GetTickManager().HandleScheduledTickRemovals();
    GetTickManager().HandleScheduledTickAdds();
}

} // namespace Ovreline::Core
