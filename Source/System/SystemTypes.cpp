#include "Source/System/SystemTypes.h"

#include "Engine/Data/Resources.h"
#include "Source/Purchasing/RewardCatalog.h"
#include "Source/Purchasing/VornProduct.h"
#include "Source/System/SkyvoraWorld.h"

namespace Source::System {

void RegisterSystemTypes() {
    Engine::Resources::RegisterType<SkyvoraWorld>("SkyvoraWorld");
    Engine::Resources::RegisterType<Purchasing::RewardCatalog>("RewardCatalog");
    Engine::Resources::RegisterType<Purchasing::VornProduct>("VornProduct");
}

} // namespace Source::System
