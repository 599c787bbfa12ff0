#pragma once

#include "Engine/Core/Ref.h"

#include <memory>

namespace Ovreline::Gameplay::Input {
class PlayerController;
}

namespace Ovreline::Core {

/// A local player: its id (0 is the first) and the controller that serves it now. Kept by the game instance for
/// the whole run; each world's new controller takes it over.
class PlayerInfo : public std::enable_shared_from_this<PlayerInfo> {
public:
    explicit PlayerInfo(int id) : playerId(id) {}

    int PlayerId() const { return playerId; }
    Engine::Ref<Gameplay::Input::PlayerController> GetPlayerController() const { return controller; }
    /// The previous controller, when alive, loses this player; the new one takes it.
    void SetPlayerController(const Engine::Ref<Gameplay::Input::PlayerController>& newController);

private:
    Engine::Ref<Gameplay::Input::PlayerController> controller;
    int playerId;
};

} // namespace Ovreline::Core
