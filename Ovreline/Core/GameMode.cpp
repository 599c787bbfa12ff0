/*
 * Brings a player into the world as a controller and a pawn joined together, and finds controllers
 * again by player id. SpawnPlayer needs the game mode to be in a world already. It links the
 * controller to the player, settles on a pawn, places both and only then lets the controller take
 * the pawn. GetPlayerController later searches the controllers that SpawnPlayer recorded.
 */
#include "Ovreline/Core/GameMode.h"

#include "Ovreline/Core/Exceptions/GameException.h"
#include "Ovreline/Core/PlayerInfo.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"
#include "Ovreline/Gameplay/Pawn.h"

namespace Ovreline::Core {

using Gameplay::Pawn;
using Gameplay::Input::PlayerController;

Engine::Ref<PlayerController> GameMode::SpawnPlayer(const std::shared_ptr<PlayerInfo>& playerInfo,
                                                    Engine::Vec2 spawnPosition, float spawnRotation) {
    Engine::Ref<World> world = GetWorld();
    if (!world || playerInfo == nullptr) {
        throw Exceptions::GameException("Game mode " + GetName() +
                                        " can spawn a player only once it is in a world, and only for a player");
    }
    Engine::Ref<PlayerController> controller =
        defaultPlayerControllerType
            ? world->SpawnActor<PlayerController>(defaultPlayerControllerType, Engine::Vec2::Zero(), 0)
            : world->SpawnActor<PlayerController>(std::string("Default Player Controller"));
    playerControllers.push_back(controller);
    playerInfo->SetPlayerController(controller);

    Engine::Ref<Pawn> pawn;
    if (const auto& pawnType = GetPlayerPawnType()) {
        pawn = world->SpawnActor<Pawn>(pawnType, spawnPosition, spawnRotation);
    } else if ((pawn = world->FindActorOfType<Pawn>())) {
        // A pawn placed in the scene may be found before its turn to begin play, so it is given
        // the world and scheduled here; one that has begun is left alone.
        if (!pawn->HasBegunPlaying()) {
            pawn->SetWorld(world);
            world->ScheduleBeginPlay(*pawn);
        }
    } else {
        pawn = world->SpawnActor<Pawn>(std::string("Default Player Pawn"));
    }

    // Applied whatever the pawn's source, so a pawn found in the scene moves from where it stood
    // to the spawn pose.
    controller->GetSceneObject().SetPose(spawnPosition, spawnRotation);
    pawn->GetSceneObject().SetPose(spawnPosition, spawnRotation);
    controller->ControlPawn(pawn);
    return controller;
}

Engine::Ref<PlayerController> GameMode::GetPlayerController(int controllerIndex) const {
    for (const auto& controller : playerControllers) {
        // Entries are not removed from the list, so a reference whose controller is gone tests
        // false and is skipped.
        if (controller) {
            if (auto player = controller->GetPlayerInfo(); player != nullptr && player->PlayerId() == controllerIndex) {
                return controller;
            }
        }
    }
    return {};
}

} // namespace Ovreline::Core
