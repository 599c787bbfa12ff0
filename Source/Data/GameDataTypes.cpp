/*
 * Ties each asset class to the string Resources knows it by, in one function that keeps no state
 * of its own. The class and the string are separate arguments, so a misspelt string still
 * compiles; when a class is renamed, both have to change together.
 */
#include "Source/Data/GameDataTypes.h"

#include "Engine/Data/Resources.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Data/AircraftPackageCollection.h"
#include "Source/Data/AircraftRaritySprites.h"
#include "Source/Data/AirlineIconsData.h"
#include "Source/Data/Changelog.h"
#include "Source/Data/CurrencySprites.h"
#include "Source/Data/InternationalRouteData.h"
#include "Source/Data/MapManager.h"
#include "Source/Data/RewardTypeMapping.h"
#include "Source/Data/WeatherLibrary.h"

namespace Source::Data {

void RegisterGameDataTypes() {
    using Engine::Resources;
    Resources::RegisterType<AircraftTemplateData>("AircraftTemplateData");
    Resources::RegisterType<AircraftData>("AircraftData");
    Resources::RegisterType<AircraftLibrary>("AircraftLibrary");
    // CityData and MapData have no include of their own above and arrive through the other
    // headers, so removing one that looks unused can break these lines.
    Resources::RegisterType<CityData>("CityData");
    Resources::RegisterType<MapData>("MapData");
    Resources::RegisterType<MapManager>("MapManager");
    Resources::RegisterType<TerrainDefinition>("TerrainDefinition");
    Resources::RegisterType<RouteData>("RouteData");
    // Registered besides its base RouteData, because its own Read also takes in the target map.
    Resources::RegisterType<InternationalRouteData>("InternationalRouteData");
    Resources::RegisterType<RouteCollection>("RouteCollection");
    Resources::RegisterType<WeatherProfile>("WeatherProfile");
    Resources::RegisterType<WeatherLibrary>("WeatherLibrary");
    Resources::RegisterType<AircraftPackage>("AircraftPackage");
    Resources::RegisterType<AircraftPackageCollection>("AircraftPackageCollection");
    Resources::RegisterType<AircraftRaritySprites>("AircraftRaritySprites");
    Resources::RegisterType<AirlineIconsData>("AirlineIconsData");
    Resources::RegisterType<CurrencySprites>("CurrencySprites");
    Resources::RegisterType<RewardTypeMapping>("RewardTypeMapping");
    // LogEntry gets no line: it is a plain struct, read as part of its Changelog.
    Resources::RegisterType<Changelog>("Changelog");
}

} // namespace Source::Data
