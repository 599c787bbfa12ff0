/*
 * Passes engine callbacks to the matching tick manager method, holding the locked pointer so the
 * manager stays alive during the call.
 */
#include "Ovreline/Ticking/FrameTicker.h"

#include "Engine/Core/Log.h"

namespace Ovreline::Ticking {

void FrameTicker::OnFrame() {
    if (auto manager = tickManager.lock()) {
        manager->Tick();
        return;
    }
    Engine::Log::Error("TickManager has become null. Disabling ticking");
    SetEnabled(false);
}

// A lost manager is passed over silently here and in OnPhysicsStep; OnFrame reports it.
void FrameTicker::OnLateFrame() {
    if (auto manager = tickManager.lock()) {
        manager->LateTick();
    }
}

void FrameTicker::OnPhysicsStep() {
    if (auto manager = tickManager.lock()) {
        manager->PhysicsTick();
    }
}

} // namespace Ovreline::Ticking
