#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/Actor.h"

#include <memory>

namespace Ovreline::Gameplay {

namespace Input {
class ControllerBase;
class IInputHandler;
} // namespace Input
class MovementComponent;

/// The actor a player drives. A player controller that takes it hands it its input handler, and the pawn binds
/// its inputs in SetupInputs; the controller's movement and rotation input goes to the pawn's movement component.
class Pawn : public Core::Actor {
public:
    /// The controller is a player controller.
    bool IsPlayerControlled() const;
    Engine::Ref<Input::ControllerBase> GetController() const { return controller; }
    /// The first registered movement component, found at begin-play; empty before or without one.
    Engine::Ref<MovementComponent> GetMovementComponent() const { return movementComponent; }

    /// Begins the components, then finds the movement component.
    void BeginPlay() override;

    /// Records the controller; a player controller's input handler is kept and SetupInputs called with it.
    virtual void OnControlTaken(Input::ControllerBase& inController);
    /// Forgets the controller; the input handler stays.
    virtual void OnControlLeft();
    /// The handler of the player controller that took this pawn last; nullptr when none or gone.
    virtual std::shared_ptr<Input::IInputHandler> GetInputHandler() const { return inputs.lock(); }
    /// Sets the pawn's world rotation, degrees.
    virtual void SetControlRotation(float rotationDegrees);
    virtual Engine::SceneObject& GetControlTransform() const { return GetSceneObject(); }

protected:
    /// Empty: pawns bind their actions and axes here.
    virtual void SetupInputs(Input::IInputHandler& inputHandler);
    /// Drops every binding of the handler.
    virtual void ClearInputs();

private:
    Engine::Ref<Input::ControllerBase> controller;
    std::weak_ptr<Input::IInputHandler> inputs; // the controller owns it
    Engine::Ref<MovementComponent> movementComponent;
};

} // namespace Ovreline::Gameplay
