#include "Source/System/SkyvoraWorld.h"

#include "Ovreline/Tools/Events/EventDispatcher.h"
#include "Source/Tools/NumberToStringCache.h"

namespace Source::System {

SkyvoraWorld::SkyvoraWorld() = default;
SkyvoraWorld::SkyvoraWorld(const SkyvoraWorld& other) = default;
SkyvoraWorld::~SkyvoraWorld() = default;

void SkyvoraWorld::ShutdownWorld() {
    World::ShutdownWorld();
    Ovreline::Tools::Events::EventDispatcher::Instance().ClearAll();
    Tools::NumberToStringCache::TrimCache();
    // Memory is released as objects go; there is no collector to ask.
}

} // namespace Source::System
