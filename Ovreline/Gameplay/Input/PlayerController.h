#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Ovreline/Gameplay/Input/ControllerBase.h"
#include "Ovreline/Gameplay/Input/IInputHandler.h"

#include <memory>

namespace Ovreline::Core {
class PlayerInfo;
}
namespace Ovreline::Gameplay::View {
class CameraManager;
}

namespace Ovreline::Gameplay::Input {

/// The controller of a local player: it owns the player's input handler and, from its begin-play on, its camera
/// manager, and always ticks in the LateTick group. Taking a pawn makes the pawn the camera's view target (while
/// the camera manager targets automatically), sets up the input handler and tells the pawn.
class PlayerController : public ControllerBase {
public:
    /// Starts with a DefaultInputHandler, so a bare controller can take a pawn too.
    PlayerController();
    ~PlayerController() override;

    /// Set by the template builder of the controller (Content/Templates/): the cursor is visible and free from
    /// begin-play on (else hidden and locked to the game's window); the camera manager's template (missing gives a bare
    /// "Default Camera Manager").
    bool startWithMouseCursor = true;
    Core::ActorTemplate<View::CameraManager> cameraManagerType;

    /// Set by the builder of the controller's template: the handler this controller serves its pawns with. Throws
    /// GameException for none.
    void SetInputHandler(std::shared_ptr<IInputHandler> handler);
    const std::shared_ptr<IInputHandler>& GetInputHandler() const { return inputHandler; }
    Engine::Ref<View::CameraManager> GetCameraManager() const { return cameraManagerInstance; }
    const std::shared_ptr<Core::PlayerInfo>& GetPlayerInfo() const { return playerInfo; }
    /// Set by PlayerInfo::SetPlayerController; nullptr when another controller took the player.
    void SetPlayerInfo(std::shared_ptr<Core::PlayerInfo> player) { playerInfo = std::move(player); }

    /// Cursor visible and free to leave the game's window.
    void ShowMouseCursor();
    /// Cursor hidden and locked to the game's window.
    void HideMouseCursor();
    /// Passed to the controlled pawn's movement component; nothing without one.
    void AddRotationInput(float x, float y, float z);
    void AddMovementInput(float x, float y, float z);

    /// Spawns the camera manager, which begins play at once, then shows or hides the cursor.
    void BeginPlay() override;
    /// Throws GameException for a pawn that is missing or destroyed.
    void ControlPawn(const Engine::Ref<Pawn>& pawn) override;
    /// Tells a live controlled pawn it was left, and clears the input bindings (also those of a pawn destroyed
    /// meanwhile).
    void LeaveControlledPawn() override;

protected:
    /// Whatever was authored, the tick group becomes LateTick.
    void Reset() override;

private:
    std::shared_ptr<IInputHandler> inputHandler;
    Engine::Ref<View::CameraManager> cameraManagerInstance;
    std::shared_ptr<Core::PlayerInfo> playerInfo;
};

} // namespace Ovreline::Gameplay::Input
