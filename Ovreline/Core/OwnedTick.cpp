/*
 * Forwards an owner's tick function to its world. Without a live world, registering and
 * unregistering do nothing.
 */
#include "Ovreline/Core/OwnedTick.h"

#include "Engine/Core/Log.h"
#include "Ovreline/Core/World.h"

#include <string>

namespace Ovreline::Core {

void OwnedTick::Register(const Engine::Ref<World>& world, Ticking::ITickable& target) const {
    if (world) {
        // The target is set before the world receives the entry, so it is never queued without
        // one.
        tick->SetTickTarget(target);
        world->RegisterTickFunc(*tick);
    }
}

void OwnedTick::Unregister(const Engine::Ref<World>& world) const {
    if (world) {
        world->UnregisterTickFunc(*tick);
    }
}

void OwnedTick::SetEnable(bool shouldTick, std::string_view neverTicks) const {
    if (!tick->CanEverTick()) {
        Engine::Log::Warning(std::string(neverTicks));
        return;
    }
    tick->SetEnableTick(shouldTick);
}

} // namespace Ovreline::Core
