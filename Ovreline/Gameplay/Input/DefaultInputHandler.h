#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Gameplay/Input/IInputHandler.h"
#include "Ovreline/Ticking/ITickable.h"
#include "Ovreline/Ticking/TickFunc.h"

#include <memory>

namespace Ovreline::Core {
class World;
}

namespace Ovreline::Gameplay::Input {

/// The framework's input handler: a plain object that ticks in the Tick group of its controller's world while it
/// serves a pawn. Owned by its controller; it leaves the tick lists when it goes.
class DefaultInputHandler : public IInputHandler, public Ticking::ITickable {
public:
    DefaultInputHandler() = default;
    DefaultInputHandler(const DefaultInputHandler&) = delete;
    DefaultInputHandler& operator=(const DefaultInputHandler&) = delete;
    ~DefaultInputHandler() override;

    /// Registers a new tick function (group Tick, enabled at start) with the controller's world.
    void Setup(PlayerController& pc) override;
    /// Unregisters the tick function.
    void ClearInputs() override;

    void ProcessTick(float deltaTime, Ticking::TickGroup tickGroup) override;
    void SetEnableTick(bool shouldTick) override;
    void UnregisterTickFunc() override;
    void OnEnableTick() override {}
    void OnDisableTick() override {}

    Engine::Ref<PlayerController> GetPlayerController() const { return playerController; }
    /// The tick function of the current Setup; nullptr before the first.
    std::shared_ptr<const Ticking::TickFunc> GetTickFunc() const { return tickFunc; }

private:
    Engine::Ref<PlayerController> playerController;
    Engine::Ref<Core::World> world; // the controller's, kept so the handler can leave it after the controller
    std::shared_ptr<Ticking::TickFunc> tickFunc;
};

} // namespace Ovreline::Gameplay::Input
