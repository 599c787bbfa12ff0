/*
 * Moves a player from one controller to another, keeping the links on both sides in step.
 */
#include "Ovreline/Core/PlayerInfo.h"

#include "Ovreline/Gameplay/Input/PlayerController.h"

namespace Ovreline::Core {

void PlayerInfo::SetPlayerController(const Engine::Ref<Gameplay::Input::PlayerController>& newController) {
    if (controller) {
        controller->SetPlayerInfo(nullptr);
    }
    controller = newController;
    if (controller) {
        // shared_from_this throws std::bad_weak_ptr unless a std::shared_ptr already owns this
        // object.
        controller->SetPlayerInfo(shared_from_this());
    }
}

} // namespace Ovreline::Core
