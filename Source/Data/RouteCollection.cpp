/*
 * Sums, searches and saves the routes of one map. The progress itself lies in the save status of
 * each route: the star sum reads it, MarkRoutesSeenFrom changes it, and RestoreSaveData and
 * StoreSaveData move it from and to a compound. Saved children are matched by guid, not by
 * position, so routes may be reordered without upsetting a save, while a changed guid loses its
 * progress.
 */
#include "Source/Data/RouteCollection.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Nbt/NbtTag.h"

#include <algorithm>
#include <fmt/format.h>

namespace Source::Data {

const Engine::AuthoredFields<RouteCollection>& RouteCollection::Fields() {
    static const Engine::AuthoredFields<RouteCollection> fields{
        Engine::Field("routes", &RouteCollection::routes),
    };
    return fields;
}

void RouteCollection::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

std::int32_t RouteCollection::GetMapAcquiredStars() const {
    std::int32_t sum = 0;
    for (const auto& route : routes) {
        sum += route->AcquiredQualityStars();
    }
    return sum;
}

std::int32_t RouteCollection::GetMapTotalStars() const {
    std::int32_t sum = 0;
    for (const auto& route : routes) {
        // Counts thresholds, not their numStars: three thresholds worth 1, 2 and 3 stars add 3,
        // which equals the best award a flight there can win.
        sum += static_cast<std::int32_t>(route->StarRewards().size());
    }
    return sum;
}

std::shared_ptr<RouteData> RouteCollection::GetFirstRouteWithCity(const Engine::Ref<CityData>& city) const {
    // Without this test an empty city could match a route that has no city at one end.
    if (!city) {
        return nullptr;
    }
    auto found = std::find_if(routes.begin(), routes.end(), [&](const auto& route) {
        // Asks the virtual getters, so a derived route can answer with another city;
        // RouteData::HasCity compares the authored fields instead.
        return Engine::Ref<CityData>(route->DefaultDepartureCity()) == city ||
               Engine::Ref<CityData>(route->DefaultArrivalCity()) == city;
    });
    return found != routes.end() ? *found : nullptr;
}

bool RouteCollection::IsCityHub(const Engine::Ref<CityData>& city) const {
    return city && std::any_of(routes.begin(), routes.end(), [&](const auto& route) {
               // Departure alone counts: the city where an international route arrives is no hub
               // through that route.
               return route->IsInternationalRoute() && Engine::Ref<CityData>(route->DefaultDepartureCity()) == city;
           });
}

std::vector<std::shared_ptr<RouteData>> RouteCollection::GetAllInternationalRoutes() const {
    std::vector<std::shared_ptr<RouteData>> international;
    std::copy_if(routes.begin(), routes.end(), std::back_inserter(international),
                 [](const auto& route) { return route->IsInternationalRoute(); });
    return international;
}

void RouteCollection::MarkRoutesSeenFrom(const Engine::Ref<CityData>& city) {
    for (const auto& route : routes) {
        if (route->HasCity(city)) {
            route->SaveStatus()->routeSeen = true;
        }
    }
}

void RouteCollection::RestoreSaveData(const Engine::NbtCompound& compound) {
    for (const auto& child : compound.Children()) {
        auto route = std::find_if(routes.begin(), routes.end(),
                                  [&](const auto& candidate) { return candidate->RouteGuid() == child->Name(); });
        if (route == routes.end()) {
            // A child without a route is no error. StoreSaveData builds from the routes, so such a
            // child does not appear in the compound it returns.
            continue;
        }
        if (!child->Is<Engine::NbtCompound>()) {
            Engine::Log::Warning(fmt::format("route '{}' of '{}': the saved progress is a {} tag, not a compound; "
                                             "the route keeps the progress it has",
                                             child->Name(), GetName(), Engine::ToString(child->Type())));
            continue;
        }
        (*route)->SaveStatus()->SetSaveData(child->As<Engine::NbtCompound>());
    }
}

std::shared_ptr<Engine::NbtCompound> RouteCollection::StoreSaveData() const {
    auto compound = std::make_shared<Engine::NbtCompound>();
    for (const auto& route : routes) {
        auto progress = route->SaveStatus()->GetSaveData();
        // The name must be set before Add, because children of a compound are told apart by name.
        progress->SetName(route->RouteGuid());
        compound->Add(std::move(progress));
    }
    return compound;
}

} // namespace Source::Data
