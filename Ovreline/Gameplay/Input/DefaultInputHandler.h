#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Gameplay/Input/AxisInputData.h"
#include "Ovreline/Gameplay/Input/DoublePressHandler.h"
#include "Ovreline/Gameplay/Input/IInputHandler.h"
#include "Ovreline/Gameplay/Input/TapPressHandler.h"
#include "Ovreline/Ticking/ITickable.h"
#include "Ovreline/Ticking/TickFunc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ovreline::Core {
class World;
}
namespace Ovreline::Gameplay {
class Pawn;
}

namespace Ovreline::Gameplay::Input {

/// The framework's input handler: a plain object that ticks in the Tick group of its controller's world while it
/// serves a pawn, and once per frame reads the engine's named buttons, named axes and pointer position for the
/// bindings, walking each kind in the order its names were first bound: pointer, axes, presses, holds, releases,
/// double presses, taps. Owned by its controller; it leaves the tick lists when it goes. A callback that throws
/// ends that frame's walk (the tick manager logs it); the next frame walks every binding again.
class DefaultInputHandler : public IInputHandler, public Ticking::ITickable {
public:
    DefaultInputHandler() = default;
    DefaultInputHandler(const DefaultInputHandler&) = delete;
    DefaultInputHandler& operator=(const DefaultInputHandler&) = delete;
    ~DefaultInputHandler() override;

    /// Registers a new tick function (group Tick, enabled at start) with the controller's world; serves the pawn
    /// the controller controls now.
    void Setup(PlayerController& pc) override;
    /// Drops every binding and unregisters the tick function. From inside a callback, the rest of that frame's
    /// walk is skipped (the other callbacks of the same binding still run).
    void ClearInputs() override;

    using IInputHandler::BindAction;
    using IInputHandler::BindAxis;
    using IInputHandler::BindPointerPositionUpdate;
    void BindAction(std::string_view action, ButtonActivatorType type, ButtonPress::Function callback) override;
    void BindAxis(std::string_view action, AxisInput<float>::Function callback) override;
    /// Always throws NotImplementedException.
    void BindAxis(std::string_view action, AxisInput<Engine::Vec2>::Function callback) override;
    void BindPointerPositionUpdate(PointerPositionUpdate::Function callback) override;

    /// Once the pawn it serves is destroyed, the handler drops its bindings instead of calling them.
    void ProcessTick(float deltaTime, Ticking::TickGroup tickGroup) override;
    void SetEnableTick(bool shouldTick) override;
    void UnregisterTickFunc() override;
    void OnEnableTick() override {}
    void OnDisableTick() override {}

    Engine::Ref<PlayerController> GetPlayerController() const { return playerController; }
    /// The tick function of the current Setup; nullptr before the first.
    std::shared_ptr<const Ticking::TickFunc> GetTickFunc() const { return tickFunc; }

private:
    // Bindings by name in the order the names were first bound. Entries are shared so a walk keeps the one it
    // calls while a callback binds or clears.
    template <class T>
    struct Named {
        struct Entry {
            std::string name;
            T binding;
        };
        std::vector<std::shared_ptr<Entry>> entries;

        T& FindOrAdd(std::string_view name) {
            for (const auto& entry : entries) {
                if (entry->name == name) {
                    return entry->binding;
                }
            }
            return entries.emplace_back(std::make_shared<Entry>(Entry{std::string(name), T{}}))->binding;
        }
    };
    /// Unregisters the tick function for good.
    void RetireTickFunc();
    template <class T, class Call>
    bool Walk(const Named<T>& bindings, std::uint64_t generationAtStart, Call&& call) const;

    Named<ButtonPress> pressEvents;
    Named<DoublePressHandler> doublePressEvents;
    Named<TapPressHandler> tapEvents;
    Named<ButtonPress> holdEvents;
    Named<ButtonPress> releaseEvents;
    Named<AxisInputData<float>> singleAxisEvents;
    PointerPositionUpdate PointerPositionUpdates;
    Engine::Ref<PlayerController> playerController;
    Engine::Ref<Pawn> servedPawn;
    Engine::Ref<Core::World> world; // the controller's, kept so the handler can leave it after the controller
    std::shared_ptr<Ticking::TickFunc> tickFunc;
    std::uint64_t generation = 0; // grows with every ClearInputs
};

} // namespace Ovreline::Gameplay::Input
