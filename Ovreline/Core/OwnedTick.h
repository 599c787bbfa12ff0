#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Ticking/ITickable.h"
#include "Ovreline/Ticking/TickFunc.h"

#include <memory>
#include <string_view>

namespace Ovreline::Core {

class World;

/// The tick function an actor, actor component or world subsystem owns, and what each does with it. Held in a
/// std::shared_ptr, so the tick lists can outlive the owner; a copy is a new entry with the same settings.
class OwnedTick {
public:
    explicit OwnedTick(Ticking::TickGroup group = Ticking::TickGroup::Tick)
        : tick(std::make_shared<Ticking::TickFunc>(group)) {}
    OwnedTick(const OwnedTick& other) : tick(std::make_shared<Ticking::TickFunc>(*other.tick)) {}
    OwnedTick& operator=(const OwnedTick&) = delete;

    Ticking::TickFunc& Get() const { return *tick; }

    /// Binds `target` and queues the registration with a live `world`.
    void Register(const Engine::Ref<World>& world, Ticking::ITickable& target) const;
    /// Queues the removal with a live `world`.
    void Unregister(const Engine::Ref<World>& world) const;
    /// Only warns, with `neverTicks` and the owner's name, when the group is None.
    void SetEnable(bool shouldTick, std::string_view neverTicks) const;

private:
    std::shared_ptr<Ticking::TickFunc> tick;
};

} // namespace Ovreline::Core
