/*
 * Ties a pawn to its controller, input handler and movement component. Taking control stores the
 * controller and, for a player controller, its handler, which is then passed to SetupInputs.
 * Leaving drops just the controller, so ClearInputs can still reach the handler while it lives.
 */
#include "Ovreline/Gameplay/Pawn.h"

#include "Ovreline/Gameplay/Input/IInputHandler.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"
#include "Ovreline/Gameplay/MovementComponent.h"

namespace Ovreline::Gameplay {

void Pawn::BeginPlay() {
    Actor::BeginPlay();
    movementComponent = GetGameComponent<MovementComponent>();
}

bool Pawn::IsPlayerControlled() const {
    return static_cast<bool>(controller.Cast<Input::PlayerController>());
}

void Pawn::OnControlTaken(Input::ControllerBase& inController) {
    controller = Engine::Ref<Input::ControllerBase>(inController);
    if (auto* player = dynamic_cast<Input::PlayerController*>(&inController)) {
        inputs = player->GetInputHandler();
        // The getter locks the weak pointer, so SetupInputs is skipped when there is no live
        // handler.
        if (auto handler = GetInputHandler()) {
            SetupInputs(*handler);
        }
    }
}

void Pawn::OnControlLeft() {
    controller = nullptr;
}

void Pawn::SetupInputs(Input::IInputHandler& inputHandler) {
    (void)inputHandler;
}

void Pawn::ClearInputs() {
    if (auto handler = GetInputHandler()) {
        handler->ClearInputs();
    }
}

void Pawn::SetControlRotation(float rotationDegrees) {
    GetSceneObject().SetRotation(rotationDegrees);
}

} // namespace Ovreline::Gameplay
