#include "Content/RegisterContent.h"
#include "Content/Templates/TerrainTiles.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Data/MapManager.h"
#include "Source/Environment/OutOfBounds.h"
#include "Source/TerrainBuilder.h"

#include <benchmark/benchmark.h>

// A flight's world set up as the flight mode does it: the longest strip built, scaled, its tile boxes and the level
// bounds measured, and the physics step that merges the airports (which also clears the strip before).
static void BM_TerrainBuildLongestStrip(benchmark::State& state) {
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    Content::RegisterContent();
    Engine::HeadlessDriver driver;
    std::shared_ptr<Source::Data::RouteData> longest;
    for (const auto& map : Engine::Resources::Load<Source::Data::MapManager>("MapManager")->maps) {
        for (const auto& route : map->RouteCollection()->AllRoutes()) {
            if (!longest ||
                route->TerrainTiles()->TerrainTiles().size() > longest->TerrainTiles()->TerrainTiles().size()) {
                longest = route;
            }
        }
    }
    auto object = Engine::Instantiate(*Engine::TemplateLibrary::Find(Content::Templates::TerrainBuilderTemplate));
    auto builder = object->GetComponent<Source::TerrainBuilder>();
    auto bounds = Engine::SceneObject::Create("Level Bounds")->AddComponent<Source::Environment::OutOfBounds>();
    auto direction = longest->GetDirectionForDeparture(Engine::Ref(longest->DefaultDepartureCity()));
    for (auto _ : state) {
        object->SetLocalScale({1, 1});
        builder->CreateTerrain(*longest, *direction);
        object->SetLocalScale({4.15f, 4.15f});
        builder->RecalculateTileBounds();
        bounds->CalculateBounds(3000, 4);
        driver.StepFrames(1);
    }
    state.counters["tiles"] = static_cast<double>(longest->TerrainTiles()->TerrainTiles().size());
}

BENCHMARK(BM_TerrainBuildLongestStrip)->Unit(benchmark::kMillisecond);
