/*
 * Stores callbacks under button and axis names and, on each tick, polls the engine's input and
 * runs those whose condition holds. Setup ties the handler to a controller's pawn and world
 * through a new tick function, the Bind methods fill the lists, and ClearInputs empties them and
 * retires that function. Callbacks may bind or clear while a tick is walking the lists, so
 * ProcessTick remembers the generation count it started with and Walk stops as soon as ClearInputs
 * has raised it.
 */
#include "Ovreline/Gameplay/Input/DefaultInputHandler.h"

#include "Engine/Input/Input.h"
#include "Ovreline/Core/Exceptions/ArgumentOutOfRangeException.h"
#include "Ovreline/Core/Exceptions/NotImplementedException.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"
#include "Ovreline/Gameplay/Pawn.h"

#include <fmt/format.h>

namespace Ovreline::Gameplay::Input {

DefaultInputHandler::~DefaultInputHandler() {
    // Null when Setup never ran; then there is no entry to take out.
    if (tickFunc != nullptr) {
        RetireTickFunc();
        // A plain target must retire its entry itself: a list that still holds it drops it.
        tickFunc->ClearTickTarget();
    }
}

void DefaultInputHandler::RetireTickFunc() {
    if (tickFunc != nullptr) {
        UnregisterTickFunc();
        // A removal and a registration pending at the same frame tick leave an entry registered (removals are
        // applied first), which would tick the bindings twice; an entry in no group joins no list.
        tickFunc->SetTickGroup(Ticking::TickGroup::None);
    }
}

void DefaultInputHandler::Setup(PlayerController& pc) {
    // Must come before world and tickFunc are overwritten: it unregisters the old function from
    // the old world, and both are reached only through these members.
    RetireTickFunc(); // set up again without a ClearInputs
    playerController = Engine::Ref<PlayerController>(pc);
    // The pawn is read once here, so the controller has to store its new pawn before it calls
    // Setup.
    servedPawn = pc.ControlledPawn();
    world = pc.GetWorld();
    tickFunc = std::make_shared<Ticking::TickFunc>(Ticking::TickGroup::Tick, true);
    tickFunc->SetTickTarget(*this);
    if (world) {
        world->RegisterTickFunc(*tickFunc);
    }
}

void DefaultInputHandler::ClearInputs() {
    pressEvents = {};
    doublePressEvents = {};
    tapEvents = {};
    holdEvents = {};
    releaseEvents = {};
    singleAxisEvents = {};
    PointerPositionUpdates.Clear();
    // Tells a walk in progress that its bindings are gone, even if a callback binds new ones
    // before returning and the lists are no longer empty.
    ++generation;
    RetireTickFunc();
}

void DefaultInputHandler::BindAction(std::string_view action, ButtonActivatorType type,
                                     ButtonPress::Function callback) {
    // Each case returns, so only a value outside the enumeration, such as 7 cast to the type,
    // reaches the throw, and no list has been touched by then.
    switch (type) {
    case ButtonActivatorType::Press:
        pressEvents.FindOrAdd(action).Add(std::move(callback));
        return;
    case ButtonActivatorType::Holding:
        holdEvents.FindOrAdd(action).Add(std::move(callback));
        return;
    case ButtonActivatorType::Release:
        releaseEvents.FindOrAdd(action).Add(std::move(callback));
        return;
    case ButtonActivatorType::DoublePress:
        doublePressEvents.FindOrAdd(action).Callbacks.Add(std::move(callback));
        return;
    case ButtonActivatorType::Tap:
        tapEvents.FindOrAdd(action).Callbacks.Add(std::move(callback));
        return;
    }
    const auto value = static_cast<std::int64_t>(type);
    throw Core::Exceptions::ArgumentOutOfRangeException(
        "type", value, fmt::format("{} is not a supported activator type for default input module", value));
}

void DefaultInputHandler::BindAxis(std::string_view action, AxisInput<float>::Function callback) {
    // Callbacks for one name share one entry, so the axis is read once per frame however many are
    // bound.
    singleAxisEvents.FindOrAdd(action).InputCallbacks.Add(std::move(callback));
}

void DefaultInputHandler::BindAxis(std::string_view action, AxisInput<Engine::Vec2>::Function callback) {
    (void)action;
    (void)callback;
    throw Core::Exceptions::NotImplementedException(
        "Composite axis binding not supported with default Input module. Register for 2 separate axis instead");
}

void DefaultInputHandler::BindPointerPositionUpdate(PointerPositionUpdate::Function callback) {
    PointerPositionUpdates.Add(std::move(callback));
}

template <class T, class Call>
bool DefaultInputHandler::Walk(const Named<T>& bindings, std::uint64_t generationAtStart, Call&& call) const {
    // Index and size are read afresh each turn because a callback may add entries and reallocate
    // the vector; a name added to this list during the walk is still reached. If a callback clears
    // at i = 0 while generation is 5, it becomes 6, the loop ends and the result is false.
    for (std::size_t i = 0; i < bindings.entries.size() && generation == generationAtStart; ++i) {
        // The copied pointer keeps the entry, and the callbacks running from it, alive if
        // ClearInputs drops the list meanwhile.
        const auto entry = bindings.entries[i];
        call(entry->name, entry->binding);
    }
    return generation == generationAtStart;
}

void DefaultInputHandler::ProcessTick(float deltaTime, Ticking::TickGroup tickGroup) {
    (void)deltaTime;
    (void)tickGroup;
    // A reference that is not empty yet tests false had a pawn that was destroyed. An empty one,
    // from a Setup without a pawn, passes and its bindings are served.
    if (!servedPawn.IsEmpty() && !servedPawn) {
        ClearInputs();
        return;
    }
    // Taken before the pointer callbacks, so a clear made by one of them already stops the first
    // Walk below.
    const std::uint64_t at = generation;
    using Engine::Input;
    if (!PointerPositionUpdates.IsEmpty()) {
        PointerPositionUpdates.Invoke(Input::PointerPosition());
    }
    auto ifDown = [](const std::string& name, const ButtonPress& callbacks) {
        if (Input::GetButtonDown(name)) {
            callbacks.Invoke();
        }
    };
    auto ifHeld = [](const std::string& name, const ButtonPress& callbacks) {
        if (Input::GetButton(name)) {
            callbacks.Invoke();
        }
    };
    auto ifUp = [](const std::string& name, const ButtonPress& callbacks) {
        if (Input::GetButtonUp(name)) {
            callbacks.Invoke();
        }
    };
    // Each step stops once a callback cleared the bindings: what is left belongs to the pawn that was left.
    if (!Walk(singleAxisEvents, at, [](const std::string& name, AxisInputData<float>& axis) {
            // Stored first because Invoke passes on the stored value, not a fresh reading.
            axis.UpdateInput(Input::GetAxis(name));
            axis.Invoke();
        })) {
        return;
    }
    // The || chain keeps the order press, hold, release and skips the later walks once one reports
    // a clear.
    if (!Walk(pressEvents, at, ifDown) || !Walk(holdEvents, at, ifHeld) || !Walk(releaseEvents, at, ifUp)) {
        return;
    }
    if (!Walk(doublePressEvents, at, [](const std::string& name, DoublePressHandler& handler) {
            if (Input::GetButtonDown(name)) {
                // The press is recorded before the test, which compares the two stored times.
                handler.RegisterClick();
                if (handler.HasDoublePress()) {
                    handler.ExecuteDoublePress();
                }
            }
        })) {
        return;
    }
    Walk(tapEvents, at, [](const std::string& name, TapPressHandler& handler) {
        // The release is tested before a new press is stored. With both in one frame, it is
        // measured against the earlier press instead of one made at the same instant, which would
        // give a held time of 0.
        if (Input::GetButtonUp(name) && handler.HasTapped()) {
            handler.ExecuteTap();
        }
        if (Input::GetButtonDown(name)) {
            handler.RegisterClick();
        }
    });
}

void DefaultInputHandler::SetEnableTick(bool shouldTick) {
    // Before the first Setup this does nothing and is not remembered: Setup creates its function
    // enabled.
    if (tickFunc != nullptr) {
        tickFunc->SetEnableTick(shouldTick);
    }
}

void DefaultInputHandler::UnregisterTickFunc() {
    if (tickFunc != nullptr && world) {
        world->UnregisterTickFunc(*tickFunc);
    }
}

} // namespace Ovreline::Gameplay::Input
