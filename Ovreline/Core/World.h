#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Data/DataAsset.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Ovreline/Core/Actor.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Ovreline/Core/ClassName.h"
#include "Ovreline/Core/Exceptions/ActorSpawnException.h"
#include "Ovreline/Core/GameMode.h"
#include "Ovreline/Core/Subsystems/WorldSubsystem.h"
#include "Ovreline/Ticking/FrameTicker.h"
#include "Ovreline/Ticking/TickManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The per-scene registry: the scene's tick manager and the "Frame Ticker" object that drives it, the copies of the
// configured world subsystems, the live actors and the game mode. The game instance makes one world per loaded
// scene (a copy of the configured world asset) and runs, in this order: BootWorld (tick manager and ticker;
// subsystem copies, each beginning play at once, in configuration order; the scene's active actors collected
// without beginning; the game mode spawned, beginning at once), SpawnPlayer (controller with its camera manager,
// pawn), the game mode's LateBeginPlay, then BeginPlay (the collected actors begin, in engine order). Before the
// scene is unloaded through the loading scene, ShutdownWorld. The world owns its tick manager, ticker object and
// subsystem copies; the scene owns the actors. Lists are walked by index against their current length, so
// registering during a walk is allowed. Main thread only.

namespace Ovreline::Core {

class PlayerInfo;

class World : public Engine::DataAsset {
public:
    World();
    /// A copy for one scene: nothing booted yet.
    World(const World& other);
    ~World() override;

    /// Throws GameException before BootWorld.
    Ticking::TickManager& GetTickManager() const;
    bool HasActors() const { return !liveActors.empty(); }
    int NumActors() const { return static_cast<int>(liveActors.size()); }
    const std::vector<Engine::Ref<Actor>>& LiveActors() const { return liveActors; }
    const std::vector<std::shared_ptr<Subsystems::WorldSubsystem>>& Subsystems() const { return subsystems; }
    Engine::Ref<Ticking::FrameTicker> GetFrameTicker() const { return frameTickerInstance; }

    /// Unregisters every actor (their tick removals are queued; the actors live on until their scene destroys
    /// them), destroys the subsystem copies and the ticker object, which ends this world's ticking.
    virtual void ShutdownWorld();
    /// A missing `gameModeTemplate` gives a bare "Default Game Mode".
    virtual void BootWorld(const ActorTemplate<GameMode>& gameModeTemplate,
                           const std::vector<std::shared_ptr<Subsystems::WorldSubsystem>>& worldSubsystems);
    /// Copies the asset, gives the copy this world and begins it (its late begin-play queued).
    virtual void RegisterSubsystem(const Subsystems::WorldSubsystem& system);
    /// Every live actor not yet in this world takes it and begins play.
    virtual void BeginPlay();

    /// Queues the actor's tick removal and takes it off the live list; it keeps its world.
    void UnregisterActor(Actor& actor);
    /// Actors registered with any world since the process started: the benchmarks' count of what play spawns.
    static std::uint64_t ActorsRegistered();
    /// Spawns the player through the game mode at the first PlayerStart (the origin when there is none).
    void SpawnPlayer(const std::shared_ptr<PlayerInfo>& playerInfo);

    /// Untyped spawns: every actor in the copy, inactive ones included, parents first, registers and begins.
    /// At the template's own pose:
    Engine::Ref<Engine::SceneObject> SpawnActor(const Engine::Template& source);
    Engine::Ref<Engine::SceneObject> SpawnActor(const Engine::Template& source, Engine::Vec2 position,
                                                float rotationDegrees);
    /// Under `parent` at its local origin, identity local rotation:
    Engine::Ref<Engine::SceneObject> SpawnActor(const Engine::Template& source,
                                                const Engine::Ref<Engine::SceneObject>& parent);
    Engine::Ref<Engine::SceneObject> SpawnActor(const Engine::Template& source,
                                                const Engine::Ref<Engine::SceneObject>& parent,
                                                Engine::Vec2 localPosition, float localRotationDegrees);

    /// Typed spawns register only the T on the copy's root (actors nested in the template stay outside the
    /// world) and throw ActorSpawnException when the root has none (the copy stays in the scene, unregistered).
    /// From an actor template: at the world origin; at a pose; under a parent keeping the template's local pose.
    template <class T>
    Engine::Ref<T> SpawnActor(const ActorTemplate<T>& source) {
        return RegisterRoot<T>(Engine::Instantiate(source.GetTemplate(), Engine::Vec2::Zero(), 0), source.GetName());
    }
    template <class T>
    Engine::Ref<T> SpawnActor(const ActorTemplate<T>& source, Engine::Vec2 position, float rotationDegrees) {
        return RegisterRoot<T>(Engine::Instantiate(source.GetTemplate(), position, rotationDegrees), source.GetName());
    }
    template <class T>
    Engine::Ref<T> SpawnActor(const ActorTemplate<T>& source, const Engine::Ref<Engine::SceneObject>& parent) {
        return RegisterRoot<T>(
            Engine::Instantiate(source.GetTemplate(), parent, Engine::ParentPlacement::KeepTemplatePose),
            source.GetName());
    }
    /// From a plain template: at the world origin; under a parent at its local origin; at a pose; under a parent
    /// at a local pose.
    template <class T>
    Engine::Ref<T> SpawnActor(const Engine::Template& source) {
        return RegisterRoot<T>(Engine::Instantiate(source, Engine::Vec2::Zero(), 0), source.GetName());
    }
    template <class T>
    Engine::Ref<T> SpawnActor(const Engine::Template& source, const Engine::Ref<Engine::SceneObject>& parent) {
        return RegisterRoot<T>(Engine::Instantiate(source, parent, Engine::ParentPlacement::LocalOrigin),
                               source.GetName());
    }
    template <class T>
    Engine::Ref<T> SpawnActor(const Engine::Template& source, Engine::Vec2 position, float rotationDegrees) {
        return RegisterRoot<T>(Engine::Instantiate(source, position, rotationDegrees), source.GetName());
    }
    template <class T>
    Engine::Ref<T> SpawnActor(const Engine::Template& source, const Engine::Ref<Engine::SceneObject>& parent,
                              Engine::Vec2 localPosition, float localRotationDegrees) {
        return RegisterRoot<T>(Engine::Instantiate(source, parent, localPosition, localRotationDegrees),
                               source.GetName());
    }
    /// A new empty object of that name with a new T, registered.
    template <class T>
    Engine::Ref<T> SpawnActor(std::string objectName) {
        return SpawnActorOn<T>(Engine::SceneObject::Create(std::move(objectName)));
    }
    /// A new T added to `target`, registered.
    template <class T>
    Engine::Ref<T> SpawnActorOn(const Engine::Ref<Engine::SceneObject>& target) {
        Engine::Ref<T> actor = target->template AddComponent<T>();
        RegisterActor(*actor);
        return actor;
    }

    /// The first live actor that is a T, in registration order.
    template <class T>
    Engine::Ref<T> FindActorOfType() const {
        for (const auto& actor : liveActors) {
            if (auto match = actor.template Cast<T>(); match) {
                return match;
            }
        }
        return {};
    }
    /// The first subsystem copy that is a T, in configuration order.
    template <class T>
    Engine::Ref<T> GetSubsystem() const {
        for (const auto& system : subsystems) {
            if (auto* match = dynamic_cast<T*>(system.get())) {
                return Engine::Ref<T>(match);
            }
        }
        return {};
    }
    Engine::Ref<GameMode> GetGameMode() const { return gameMode; }
    /// Empty without a game mode; throws GameException for a game mode of another type.
    template <class T>
    Engine::Ref<T> GetGameMode() const {
        return Detail::GameModeAs<T>(Engine::Ref<Actor>(gameMode));
    }

    void ScheduleBeginPlay(IInitialise& object) { GetTickManager().ScheduleBeginPlay(object); }
    /// Queue through the tick manager; the entry must be held in a std::shared_ptr.
    void RegisterTickFunc(Ticking::TickFunc& tickFunc);
    void UnregisterTickFunc(Ticking::TickFunc& tickFunc);
    /// The queued tick removals, then the queued additions.
    void HandleTickChanges();

protected:
    /// Appends to the live list, gives the actor this world and begins it (its late begin-play queued).
    /// No duplicate test: an actor registered twice is listed twice.
    virtual void RegisterActor(Actor& actor);

private:
    template <class T>
    Engine::Ref<T> RegisterRoot(const Engine::Ref<Engine::SceneObject>& copy, const std::string& templateName) {
        Engine::Ref<T> actor = copy->template GetComponent<T>();
        if (!actor) {
            throw Exceptions::ActorSpawnException("Could not spawn actor of type " + ClassName<T>() +
                                                  " from Template called " + templateName);
        }
        RegisterActor(*actor);
        return actor;
    }
    Engine::Ref<Engine::SceneObject> RegisterAll(const Engine::Ref<Engine::SceneObject>& copy);

    Engine::Ref<Ticking::FrameTicker> frameTickerInstance;
    std::shared_ptr<Ticking::TickManager> tickManager;
    Engine::Ref<GameMode> gameMode;
    std::vector<Engine::Ref<Actor>> liveActors;
    std::vector<std::shared_ptr<Subsystems::WorldSubsystem>> subsystems;
};

} // namespace Ovreline::Core
