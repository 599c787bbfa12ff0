/*
 * Lays a row of clouds along the level, from its left edge to its right, at the height the weather
 * sets. CreateClouds checks templates, flight, weather and bounds first, then spawns random clouds
 * and steps by each one's width plus a random gap. The clouds are kept in a list that grows with
 * each call, so a second call would add a second row.
 */
#include "Source/Environment/CloudMaker.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/IAircraftFlight.h"

#include <cmath>

namespace Source::Environment {

namespace {

/// Level edges far beyond any strip are no level at all: truncating them would not fit an int.
constexpr float FarthestEdge = 1e8f;

// The comparison is strict, so an edge at exactly the limit is refused, as are NaN and infinity.
bool IsUsableEdge(float x) {
    return std::isfinite(x) && std::abs(x) < FarthestEdge;
}

// The upper limit is exclusive: 100 to 399 for overcast, 20 to 100 otherwise.
int Gap(Data::CloudCoverage coverage) {
    return coverage == Data::CloudCoverage::Overcast ? ::Engine::Random::Range(100, 400)
                                                     : ::Engine::Random::Range(20, 101);
}

} // namespace

::Engine::Ref<Cloud> CloudMaker::GetRandomCloud() {
    if (clouds.empty() || !GetWorld()) {
        return {};
    }
    // With three templates the index is 0, 1 or 2.
    const auto& source = clouds[static_cast<std::size_t>(::Engine::Random::Range(0, static_cast<int>(clouds.size())))];
    return GetWorld()->SpawnActor<Cloud>(source);
}

void CloudMaker::CreateClouds() {
    if (clouds.empty()) {
        if (!reportedNoTemplates) {
            reportedNoTemplates = true;
            ::Engine::Log::Error("CloudMaker " + GetSceneObject().GetName() + " has no cloud templates; no clouds");
        }
        return;
    }
    if (!flight || !flight->Weather().profile || !flight->LevelBounds()) {
        return;
    }
    const Data::WeatherProfile& weather = *flight->Weather().profile;
    if (weather.Coverage() == Data::CloudCoverage::Clear) {
        return;
    }
    const ::Engine::Bounds bounds = *flight->LevelBounds();
    const float minX = bounds.Min().x, maxX = bounds.Max().x;
    if (!IsUsableEdge(minX) || !IsUsableEdge(maxX)) {
        return;
    }
    int x = static_cast<int>(minX);
    const int end = static_cast<int>(maxX);
    while (x < end) {
        const ::Engine::Ref<Cloud> cloud = GetRandomCloud();
        // Without a cloud x would not advance, so going on would loop forever.
        if (!cloud) {
            return;
        }
        cloud->GetSceneObject().SetPosition({static_cast<float>(x), weather.CloutAltitude()});
        placed.push_back(cloud);
        // From x = -500, a cloud 30 wide and a gap of 50 put the next one at -420. The gap is at
        // least 20, so x advances even when the width is 0.
        x += cloud->SizeX() + Gap(weather.Coverage());
    }
}

} // namespace Source::Environment
