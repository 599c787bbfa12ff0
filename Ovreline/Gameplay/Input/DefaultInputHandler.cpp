#include "Ovreline/Gameplay/Input/DefaultInputHandler.h"

#include "Ovreline/Core/World.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"

namespace Ovreline::Gameplay::Input {

DefaultInputHandler::~DefaultInputHandler() {
    if (tickFunc != nullptr) {
        UnregisterTickFunc();
        // A plain target must retire its entry itself: a list that still holds it drops it.
        tickFunc->ClearTickTarget();
    }
}

void DefaultInputHandler::Setup(PlayerController& pc) {
    playerController = Engine::Ref<PlayerController>(pc);
    world = pc.GetWorld();
    tickFunc = std::make_shared<Ticking::TickFunc>(Ticking::TickGroup::Tick, true);
    tickFunc->SetTickTarget(*this);
    if (world) {
        world->RegisterTickFunc(*tickFunc);
    }
}

void DefaultInputHandler::ClearInputs() {
    UnregisterTickFunc();
}

void DefaultInputHandler::ProcessTick(float deltaTime, Ticking::TickGroup tickGroup) {
    // Bindings are polled here once the input bindings exist.
    (void)deltaTime;
    (void)tickGroup;
}

void DefaultInputHandler::SetEnableTick(bool shouldTick) {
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
