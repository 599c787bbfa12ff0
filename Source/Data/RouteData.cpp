/*
 * Reads one route and works out its directions, stars, status and displayed length. Status joins
 * the saved progress with the player's standing afresh on each call, so it follows both without
 * being told of a change. Only the two directions are kept once made.
 */
#include "Source/Data/RouteData.h"

#include "Engine/Data/JsonReader.h"
#include "Source/Tools/UnitConversions.h"

#include <cmath>

namespace Source::Data {

namespace {

/// The rounding of displayed route lengths: to the nearest whole number, halves to the even neighbour.
float RoundHalfToEven(float value) {
    return std::nearbyint(value); // the default rounding mode rounds halves to even
}

} // namespace

void RouteData::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    // Required because RouteCollection finds and names the saved progress by it.
    fields.Require("guid", guid);
    fields.ReadAsset("defaultDepartureCity", defaultDepartureCity);
    fields.ReadAsset("defaultArrivalCity", defaultArrivalCity);
    fields.ReadObjects("starRewards", [&](const Engine::JsonReader& star, std::size_t) {
        FlightQualityStar threshold;
        star.Require("minFlightQuality", threshold.minFlightQuality);
        star.Require("numStars", threshold.numStars);
        starRewards.push_back(threshold);
    });
    fields.Read("cashReward", cashReward);
    fields.Read("starLock", starLock);
    fields.Read("cpLock", cpLock);
    fields.ReadAsset("terrainTiles", terrainTiles);
    fields.ReadAsset("defaultWeather", defaultWeather);
}

void RouteData::SetSaveStatus(std::shared_ptr<RouteSaveStatus> status) {
    saveStatus.Set(std::move(status), "route '" + guid + "'");
}

bool RouteData::HasCity(const Engine::Ref<CityData>& city) const {
    // An empty city touches no route, even one whose own city field is empty.
    return city &&
           (Engine::Ref<CityData>(defaultDepartureCity) == city || Engine::Ref<CityData>(defaultArrivalCity) == city);
}

std::shared_ptr<RouteDirection> RouteData::GetDirectionForDeparture(const Engine::Ref<CityData>& city) {
    if (city && Engine::Ref<CityData>(defaultDepartureCity) == city) {
        if (!forwardTrack) {
            // Built from the getters on the first request and then kept, so a city changed later
            // does not reach a direction already handed out.
            forwardTrack = std::make_shared<RouteDirection>(DefaultDepartureCity(), DefaultArrivalCity(), false);
        }
        return forwardTrack;
    }
    if (!backwardTrack) {
        backwardTrack = std::make_shared<RouteDirection>(DefaultArrivalCity(), DefaultDepartureCity(), true);
    }
    return backwardTrack;
}

std::int32_t RouteData::GetStars(float quality) const {
    float bestMinimum = 0;
    std::int32_t stars = 0;
    for (const FlightQualityStar& threshold : starRewards) {
        // The thresholds may stand in any order, since a lower one cannot replace a higher one
        // already found. With 50, 75 and 90 percent giving 1, 2 and 3 stars, a quality of 80
        // passes 50 and 75, fails 90 and returns 2. Of two equal minimums the earlier wins.
        if (threshold.minFlightQuality <= quality && threshold.minFlightQuality > bestMinimum) {
            bestMinimum = threshold.minFlightQuality;
            stars = threshold.numStars;
        }
    }
    return stars;
}

bool RouteData::IsLocked(const IPlayerStanding& standing) const {
    return standing.HasResource(cpLock, Tools::CurrencyType::CollectionPower) &&
           standing.PilotStarsRating() >= starLock;
}

RouteStatus RouteData::Status(const IPlayerStanding& standing) const {
    const RouteSaveStatus& status = *saveStatus;
    if (!status.routeSeen) {
        return IsLocked(standing) ? RouteStatus::Undiscovered : RouteStatus::Completed;
    }
    // Zero marks a route without a personal best. It is tested before the stars, so stars without
    // a date still give Discovered.
    if (status.dateOfPb == 0) {
        return RouteStatus::Discovered;
    }
    return status.bestAwardedStars >= 3 ? RouteStatus::Completed : RouteStatus::Travelled;
}

bool RouteData::IsDefaultWeatherEnabled(const IPlayerStanding& standing) const {
    // Status returns Discovered only for a seen route, where the standing is not asked, so the
    // player's resources do not affect this answer.
    return Status(standing) == RouteStatus::Discovered && defaultWeather != nullptr;
}

float RouteData::GetRouteLength() const {
    if (!terrainTiles) {
        return 0;
    }
    const auto& tiles = terrainTiles->TerrainTiles();
    auto isAirport = [](const Engine::Template& tile) { return tile.GetName().find("Airport") != std::string::npos; };
    // Signed, so that -1 can mean no airport tile yet.
    std::ptrdiff_t first = -1;
    std::ptrdiff_t last = -1;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (isAirport(tiles[i])) {
            if (first < 0) {
                first = static_cast<std::ptrdiff_t>(i);
            }
            last = static_cast<std::ptrdiff_t>(i);
        }
    }
    int counted = 0;
    // With airports at 2 and 6 and a runway piece at 4, tiles 3 and 5 count, giving 40 m. With one
    // airport or none the loop does not run. An airport tile between the two ends counts like any
    // other.
    for (std::ptrdiff_t i = first + 1; i < last; ++i) {
        if (tiles[static_cast<std::size_t>(i)].GetName().find("runway") == std::string::npos) {
            ++counted;
        }
    }
    const float metres = 20.0f * static_cast<float>(counted);
    const float miles = Tools::UnitConversions::ScaleDistanceToPseudoMiles(metres);
    // Rounds in steps of 5: 10 miles give 41.5, then 8.3 steps, rounded to 8, so 40. Exactly 2.5
    // steps become 2, so 10.
    return 5.0f * RoundHalfToEven(miles * 4.15f / 5.0f);
}

} // namespace Source::Data
