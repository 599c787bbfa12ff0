#include "Source/System/SystemTypes.h"

#include "Engine/Data/Resources.h"
#include "Source/Purchasing/RewardCatalog.h"
#include "Source/Purchasing/VornProduct.h"
#include "Source/System/SkyvoraWorld.h"
#include "Source/Ui/FlightScreenSettings.h"

namespace Source::System {

void RegisterSystemTypes() {
    Engine::Resources::RegisterType<SkyvoraWorld>("SkyvoraWorld");
    Engine::Resources::RegisterType<Purchasing::RewardCatalog>("RewardCatalog");
    Engine::Resources::RegisterType<Ui::FlightScreenSettings>("FlightScreenSettings");
    Engine::Resources::RegisterType<Purchasing::VornProduct>("VornProduct");
}

} // namespace Source::System
