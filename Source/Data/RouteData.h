#pragma once

#include "Engine/Core/EnumNames.h"
#include "Engine/Core/Ref.h"
#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"
#include "Source/Data/AssetState.h"
#include "Source/Data/CityData.h"
#include "Source/Data/IPlayerStanding.h"
#include "Source/Data/RouteDirection.h"
#include "Source/Data/RouteSaveStatus.h"
#include "Source/Data/TerrainDefinition.h"
#include "Source/Data/WeatherProfile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Source::Data {

enum class RouteStatus { Undiscovered = 0, Discovered = 1, Travelled = 2, Completed = 3 };

constexpr auto EnumNamesOf(RouteStatus) {
    return std::to_array<Engine::EnumName<RouteStatus>>({{RouteStatus::Undiscovered, "Undiscovered"},
                                                         {RouteStatus::Discovered, "Discovered"},
                                                         {RouteStatus::Travelled, "Travelled"},
                                                         {RouteStatus::Completed, "Completed"}});
}

/// One star threshold: `numStars` once a flight reaches `minFlightQuality` percent.
struct FlightQualityStar {
    float minFlightQuality = 0;
    std::int32_t numStars = 0;
};

/// A route between two cities of one map, flown either way, with its progress. Its cities are those of its map.
class RouteData : public Engine::DataAsset {
public:
    // Read from Content/Data/Routes/<Country>/<Route>.json (Fields() lists the keys).
    std::string guid; ///< unique within its map; names the route's save compound
    std::shared_ptr<CityData> defaultDepartureCity;
    std::shared_ptr<CityData> defaultArrivalCity;
    std::vector<FlightQualityStar> starRewards;
    std::int32_t cashReward = 0;
    std::int32_t starLock = 0; ///< pilot stars the route asks for
    std::int32_t cpLock = 0;   ///< collection power the route asks for
    std::shared_ptr<TerrainDefinition> terrainTiles;
    std::shared_ptr<WeatherProfile> defaultWeather; ///< flown while the route has no personal best; may be none

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<RouteData>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    const std::string& RouteGuid() const { return guid; }
    const std::vector<FlightQualityStar>& StarRewards() const { return starRewards; }
    std::int32_t CashReward() const { return cashReward; }
    std::int32_t StarLock() const { return starLock; }
    std::int32_t CpLock() const { return cpLock; }
    const std::shared_ptr<TerrainDefinition>& TerrainTiles() const { return terrainTiles; }
    const std::shared_ptr<WeatherProfile>& DefaultWeather() const { return defaultWeather; }
    const std::shared_ptr<RouteSaveStatus>& SaveStatus() const { return saveStatus.Get(); }
    /// Throws GameException for null.
    void SetSaveStatus(std::shared_ptr<RouteSaveStatus> status);

    virtual std::shared_ptr<CityData> DefaultDepartureCity() const { return defaultDepartureCity; }
    virtual std::shared_ptr<CityData> DefaultArrivalCity() const { return defaultArrivalCity; }
    virtual bool IsInternationalRoute() const { return false; }

    bool Seen() const { return saveStatus->routeSeen; }
    bool UnlockShown() const { return saveStatus->unlockShown; }
    std::int32_t AcquiredQualityStars() const { return saveStatus->bestAwardedStars; }

    /// One of the two authored city fields is `city` (an international route matches only its own cities).
    bool HasCity(const Engine::Ref<CityData>& city) const;
    /// Forward when leaving from the authored departure city, else backward (also for a city of neither end).
    /// Each direction is made once and kept, so later calls return the same object.
    std::shared_ptr<RouteDirection> GetDirectionForDeparture(const Engine::Ref<CityData>& city);
    /// The stars of the highest threshold that `quality` reaches; thresholds at 0 or below never count.
    std::int32_t GetStars(float quality) const;
    /// True when the player meets both amounts: collection power (asked first) and pilot stars.
    bool IsLocked(const IPlayerStanding& standing) const;
    /// Unseen: Undiscovered while IsLocked holds, else Completed. Seen: Discovered without a personal best,
    /// Completed from 3 best stars, else Travelled.
    RouteStatus Status(const IPlayerStanding& standing) const;
    /// Discovered, with a default weather.
    bool IsDefaultWeatherEnabled(const IPlayerStanding& standing) const;
    /// The displayed length in pseudo-miles, a multiple of 5: the tiles strictly between the first and the last
    /// airport tile that are no runway pieces, 20 m each, in single precision, rounded with halves to even.
    float GetRouteLength() const;
    float RouteLength() const { return GetRouteLength(); }

private:
    std::shared_ptr<RouteDirection> forwardTrack;
    std::shared_ptr<RouteDirection> backwardTrack;
    AssetState<RouteSaveStatus> saveStatus;
};

} // namespace Source::Data
