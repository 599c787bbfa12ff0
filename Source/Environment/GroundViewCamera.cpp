/*
 * Keeps its scene object level with the player's aircraft along x, at a fixed height. The aircraft
 * is looked up at begin-play through world, game mode, controller and pawn, and again on each tick
 * until one is found.
 */
#include "Source/Environment/GroundViewCamera.h"

#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/GameMode.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"
#include "Ovreline/Gameplay/Pawn.h"

namespace Source::Environment {

GroundViewCamera::GroundViewCamera() {
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Tick);
}

void GroundViewCamera::BeginPlay() {
    // The flag governs how ticking starts, so it is set before the base begin-play runs.
    ComponentTick().SetStartWithTickEnabled(true);
    ActorComponent::BeginPlay();
    FindAircraft();
}

void GroundViewCamera::FindAircraft() {
    // Any link of this chain may be absent; the handle then ends up empty and the next tick tries
    // again.
    const auto world = GetWorld();
    const auto mode = world ? world->GetGameMode() : nullptr;
    const auto controller = mode ? mode->GetMainPlayerController() : nullptr;
    const auto pawn = controller ? controller->ControlledPawn() : nullptr;
    aircraft =
        pawn ? ::Engine::Ref<::Engine::SceneObject>(pawn->GetSceneObject()) : ::Engine::Ref<::Engine::SceneObject>();
}

void GroundViewCamera::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    // A cockpit may begin before the controller takes the aircraft.
    if (!aircraft) {
        FindAircraft();
    }
    if (aircraft) {
        // Only x follows the aircraft, so its climbs and descents do not move the view.
        GetSceneObject().SetPosition({aircraft->GetPosition().x, height});
    }
}

} // namespace Source::Environment
