/*
 * Connects a player's controller to the pawn it controls, the input handler that serves that pawn
 * and the camera manager that views it. BeginPlay spawns the camera manager and sets the cursor;
 * ControlPawn leaves the old pawn and then brings camera, handler and new pawn together in a fixed
 * order. Movement and rotation input is handed on to the pawn's movement component.
 */
#include "Ovreline/Gameplay/Input/PlayerController.h"

#include "Engine/Input/Input.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Ovreline/Core/PlayerInfo.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Gameplay/Input/DefaultInputHandler.h"
#include "Ovreline/Gameplay/MovementComponent.h"
#include "Ovreline/Gameplay/Pawn.h"
#include "Ovreline/Gameplay/View/CameraManager.h"

namespace Ovreline::Gameplay::Input {

PlayerController::PlayerController() : inputHandler(std::make_shared<DefaultInputHandler>()) {}

PlayerController::~PlayerController() = default;

void PlayerController::SetInputHandler(std::shared_ptr<IInputHandler> handler) {
    // Refusing null here lets ControlPawn and LeaveControlledPawn call the handler without a
    // check.
    if (handler == nullptr) {
        throw Core::Exceptions::GameException("PlayerController " + GetName() +
                                              " needs an input handler: keep its DefaultInputHandler or give "
                                              "another one");
    }
    inputHandler = std::move(handler);
}

void PlayerController::Reset() {
    ControllerBase::Reset();
    // Set after the base Reset so that LateTick is the group that stands.
    ActorTick().SetTickGroup(Ticking::TickGroup::LateTick);
}

void PlayerController::BeginPlay() {
    ControllerBase::BeginPlay();
    Engine::Ref<Core::World> world = GetWorld();
    // Without a world no camera manager is spawned and the cursor stays as it was.
    if (!world) {
        return;
    }
    cameraManagerInstance = cameraManagerType
                                ? world->SpawnActor<View::CameraManager>(cameraManagerType, Engine::Vec2::Zero(), 0)
                                : world->SpawnActor<View::CameraManager>(std::string("Default Camera Manager"));
    if (startWithMouseCursor) {
        ShowMouseCursor();
    } else {
        HideMouseCursor();
    }
}

void PlayerController::ShowMouseCursor() {
    Engine::Input::SetCursorVisible(true);
    Engine::Input::SetCursorLocked(false);
}

void PlayerController::HideMouseCursor() {
    Engine::Input::SetCursorVisible(false);
    Engine::Input::SetCursorLocked(true);
}

void PlayerController::AddRotationInput(float x, float y, float z) {
    // The reference tests false for a missing or destroyed pawn, so input for either is dropped.
    if (auto movement = controlledPawn ? controlledPawn->GetMovementComponent() : nullptr) {
        movement->AddRotationInput(x, y, z);
    }
}

void PlayerController::AddMovementInput(float x, float y, float z) {
    if (auto movement = controlledPawn ? controlledPawn->GetMovementComponent() : nullptr) {
        movement->AddMovementInput(x, y, z);
    }
}

void PlayerController::ControlPawn(const Engine::Ref<Pawn>& pawn) {
    // Checked before anything changes: a refused call leaves the current pawn and its bindings in
    // place.
    if (!pawn) {
        throw Core::Exceptions::GameException("PlayerController " + GetName() +
                                              " was asked to control a pawn that is missing or destroyed");
    }
    // Has to precede Setup, since its ClearInputs would otherwise wipe the new pawn's bindings and
    // retire the new tick function.
    LeaveControlledPawn();
    controlledPawn = pawn;
    if (cameraManagerInstance && cameraManagerInstance->AutoViewTargeting()) {
        cameraManagerInstance->SetViewTarget(Engine::Ref<Core::Actor>(pawn));
    }
    // Setup reads ControlledPawn, so the pawn is stored above; the pawn is told last, when the
    // handler is ready for its bindings.
    inputHandler->Setup(*this);
    pawn->OnControlTaken(*this);
}

void PlayerController::LeaveControlledPawn() {
    // Empty means no pawn was ever taken; a destroyed pawn is not empty and goes on to the
    // clearing below.
    if (controlledPawn.IsEmpty()) {
        return;
    }
    if (controlledPawn) {
        controlledPawn->OnControlLeft();
    }
    // Bindings of a pawn destroyed while controlled would call into it.
    inputHandler->ClearInputs();
}

} // namespace Ovreline::Gameplay::Input
