#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Ovreline/Core/Actor.h"
#include "Ovreline/Core/ActorTemplate.h"

#include <memory>
#include <vector>

namespace Ovreline::Gameplay {
class Pawn;
namespace Input {
class PlayerController;
}
} // namespace Ovreline::Gameplay

namespace Ovreline::Core {

class PlayerInfo;

/// The actor that owns a scene's play: spawned by the world at boot (beginning play after the subsystems and
/// before every scene actor), it spawns the player. Its LateBeginPlay is called directly by the game instance
/// after the player is spawned, before the scene actors begin.
class GameMode : public Actor {
public:
    /// Set by the game mode's template builder in Content/Templates/; a missing template gives a bare default object.
    ActorTemplate<Gameplay::Input::PlayerController> defaultPlayerControllerType;
    ActorTemplate<Gameplay::Pawn> defaultPlayerPawnType;

    const ActorTemplate<Gameplay::Input::PlayerController>& GetPlayerControllerType() const {
        return defaultPlayerControllerType;
    }
    virtual const ActorTemplate<Gameplay::Pawn>& GetPlayerPawnType() const { return defaultPlayerPawnType; }

    /// Spawns the controller (from its template, else "Default Player Controller"; it begins play at once and
    /// spawns its camera manager), hands it the player, takes the pawn (from the pawn template, else the first
    /// pawn in the world, else "Default Player Pawn"), places both at the spawn pose and has the controller take
    /// the pawn.
    Engine::Ref<Gameplay::Input::PlayerController> SpawnPlayer(const std::shared_ptr<PlayerInfo>& playerInfo,
                                                               Engine::Vec2 spawnPosition, float spawnRotation);
    /// The controller of player 0.
    Engine::Ref<Gameplay::Input::PlayerController> GetMainPlayerController() const { return GetPlayerController(0); }
    /// The first spawned controller whose player has that id; empty when none.
    Engine::Ref<Gameplay::Input::PlayerController> GetPlayerController(int controllerIndex) const;

private:
    std::vector<Engine::Ref<Gameplay::Input::PlayerController>> playerControllers;
};

} // namespace Ovreline::Core
