/*
 * Lays out a straight course along x, two runways joined by terrain with a hill and a sea, and
 * runs one flight over it. BuildTestStrip returns the scene roots together with the runway tiles.
 * StripFlightMode takes such tiles through public fields, which have to be filled before
 * SpawnAircraft hands them to its RunningFlight. The mode's getters answer from that flight, and
 * ProcessTick scores it after take-off.
 */
#include "Content/Scenes/TestStrip.h"

#include "Content/Scenes/PlaceSprite.h"
#include "Content/Templates/FlightModeTemplates.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/CompositeCollider.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Engine.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Content::Scenes {

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec2;

// Coordinates count from the strip's origin: the roots used as parents are not moved here, so a
// child needs no correction after SetParent.
Ref<SceneObject> Sprite(const Engine::VectorSpriteRegistry& sprites, const std::string& name, const char* layer,
                        Vec2 at, const Ref<SceneObject>& parent, Vec2 scale = {1, 1}) {
    auto renderer = PlaceSprite(sprites, name, layer, at, scale);
    Ref<SceneObject> object = renderer->GetSceneObject();
    object->SetParent(parent);
    return object;
}

Ref<SceneObject> BuildAirport(const Engine::VectorSpriteRegistry& sprites, float start, const char* layer,
                              Source::TileType type, std::vector<Source::TerrainTile>& tiles) {
    auto root = SceneObject::Create("Airport Root");
    root->SetLayer(Engine::Layers::NameToLayer(layer));
    // 400 m in tiles of 40 m makes 10. The cast cuts off a remainder, so AirportLength has to stay
    // a multiple of TileLength or the runway ends short.
    const int count = static_cast<int>(TestStrip::AirportLength / TestStrip::TileLength);
    for (int i = 0; i < count; ++i) {
        const float centre = start + (static_cast<float>(i) + 0.5f) * TestStrip::TileLength;
        const bool threshold = i == 0 || i == count - 1;
        auto tile = Sprite(sprites, threshold ? "RunwayThreshold" : "RunwayTile", "Airport", {centre, 0}, root);
        tile->SetName(fmt::format("Runway Tile {}", i + 1));
        tile->SetLayer(root->GetLayer());
        tile->GetComponent<Engine::SpriteRenderer>()->SetFlipX(i == count - 1);
        // The 4 m thick box hangs 2 m below the tile's origin, which puts its top at y 0, the
        // height of the runway.
        auto box = tile->AddComponent<Engine::BoxCollider>();
        box->SetSize({TestStrip::TileLength, 4});
        box->SetOffset({0, -2});
        box->SetUsedByComposite(true);
        // These bounds repeat the box in strip coordinates and must change with it: the first
        // departure tile, centred on −40, covers x −60 to −20.
        Engine::Bounds bounds = Engine::Bounds::FromMinMax({centre - TestStrip::TileLength / 2, -4, 0},
                                                           {centre + TestStrip::TileLength / 2, 0, 0});
        tiles.push_back({type, Source::TerrainLocation::None, bounds, tile});
    }
    for (float x = start + 50; x < start + TestStrip::AirportLength; x += 100) {
        Sprite(sprites, "GroundTile", "Ground", {x, -1.2f}, root);
    }
    Sprite(sprites, "TerminalBuilding", "Buildings", {start + 200, 0}, root);
    Sprite(sprites, "ControlTower", "Buildings", {start + 160, 0}, root);
    // Comes after the loop because the merge needs the flagged boxes in place under the root.
    root->AddComponent<Engine::CompositeCollider>()->GenerateGeometry();
    return root;
}

} // namespace

float TestStrip::GroundHeight(float x) {
    // A cosine bump, level at its top and at both feet, so it meets the flat ground without a
    // kink: d 0 gives 60 m, d 0.5 (150 m from the centre) 30 m, d 1 and beyond 0.
    const float d = std::abs(x - HillCentre) / HillHalfWidth;
    return d < 1 ? HillHeight * 0.5f * (1 + std::cos(d * 3.14159265f)) : 0.0f;
}

TestStrip BuildTestStrip(const Engine::VectorSpriteRegistry& sprites) {
    TestStrip strip;
    strip.departure = BuildAirport(sprites, TestStrip::DepartureStart, "Airport", Source::TileType::DepartureAirport,
                                   strip.departureTiles);
    strip.arrival = BuildAirport(sprites, TestStrip::ArrivalStart, "ArrivalAirport", Source::TileType::ArrivalAirport,
                                 strip.arrivalTiles);

    // The ground as one edge chain, the hill sampled every 20 m; under the sea it drops to the sea bed.
    strip.terrain = SceneObject::Create("Terrain");
    strip.terrain->SetLayer(Engine::Layers::NameToLayer("Terrain"));
    std::vector<Vec2> ground;
    constexpr float SeaBed = -30;
    // The extra half metre lets in the last point, x 6340, so the chain reaches the arrival
    // runway.
    for (float x = TestStrip::TerrainStart; x <= TestStrip::ArrivalStart + 0.5f; x += 20) {
        // Both ends are excluded: the shores at 4640 and 5140 keep height 0, and the chain falls
        // to the bed within the next 20 m sample.
        const bool overSea = x > TestStrip::SeaStart && x < TestStrip::SeaStart + TestStrip::SeaLength;
        ground.push_back({x, overSea ? SeaBed : TestStrip::GroundHeight(x)});
    }
    strip.terrain->AddComponent<Engine::EdgeCollider>()->SetPoints(std::move(ground));
    for (float x = TestStrip::TerrainStart + 50; x < TestStrip::ArrivalStart; x += 100) {
        // The five centres skipped here, 4690 to 5090, are the ones the sea tiles take below.
        if (x > TestStrip::SeaStart && x < TestStrip::SeaStart + TestStrip::SeaLength) {
            continue;
        }
        Sprite(sprites, "GroundTile", "Ground", {x, 0}, strip.terrain);
    }
    Sprite(sprites, "HillGreen", "Hills", {TestStrip::HillCentre, 0}, strip.terrain,
           {2 * TestStrip::HillHalfWidth / 122, TestStrip::HillHeight / 22});

    strip.sea = SceneObject::Create("Sea");
    strip.sea->SetLayer(Engine::Layers::NameToLayer("Water"));
    auto water = strip.sea->AddComponent<Engine::BoxCollider>();
    water->SetTrigger(true);
    water->SetSize({TestStrip::SeaLength, -SeaBed});
    // The offset alone positions the box: x 4640 to 5140, from the bed at −30 up to the surface at
    // 0.
    water->SetOffset({TestStrip::SeaStart + TestStrip::SeaLength / 2, SeaBed / 2});
    for (float x = TestStrip::SeaStart + 50; x < TestStrip::SeaStart + TestStrip::SeaLength; x += 100) {
        Sprite(sprites, "SeaTile", "Sea", {x, 0}, strip.sea);
    }
    return strip;
}

// Members are initialised in the order the class declares them, so score is filled before quality
// is built from it.
StripFlightMode::StripFlightMode()
    : score(Templates::TransportScoreData()),
      flight(Engine::Object::Create<Source::Flight::RunningFlight>(Source::Flight::FlightKind::Test)),
      quality(std::make_unique<Source::System::TransportQuality>(score)) {
    ActorTick().SetStartWithTickEnabled(true);
}

void StripFlightMode::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    GameMode::ProcessTick(deltaTime, tickGroup);
    const auto& aircraft = flight->Aircraft();
    // There is no aircraft until SpawnAircraft has succeeded, and the roll before take-off stays
    // unscored.
    if (aircraft && aircraft->FlightTracker() && aircraft->FlightTracker()->HasTakenOff()) {
        quality->Evaluate(deltaTime);
    }
}

void StripFlightMode::OnDestroyed() {
    quality->OnDestroy();
    GameMode::OnDestroyed();
}

Ref<Source::Aircrafts::VehicleController> StripFlightMode::SpawnAircraft(Source::Data::AircraftData& data) {
    const Engine::Template* source = data.SpawnTemplate();
    if (source == nullptr) {
        Engine::Log::Error(fmt::format("aircraft {} has no template", data.Id()));
        return {};
    }
    // The flight is filled before the spawn because the mode's getters read from it, so an
    // aircraft that asks while it spawns already finds its weather and runways.
    flight->SetWeather(weather);
    flight->SetAirportTiles(departureTiles, arrivalTiles);
    flight->SetLevelBounds(levelBounds, std::nullopt);
    flight->SetAircraftData(Ref<Source::Data::AircraftData>(&data));
    const auto aircraft = GetWorld()->SpawnActor<Source::Aircrafts::VehicleController>(*source, Vec2::Zero(), 0);
    flight->SetAircraft(aircraft);
    const auto wind = GetWorld()->SpawnActor<Source::Environment::WindSim>("Default Wind Sim");
    wind->FollowFlight(aircraft, weather);
    flight->SetWindSim(wind);
    aircraft->PrepareForFlight();
    aircraft->Bcm()->GetFuelSystem()->Refill();
    // Last, when the flight holds its aircraft, its wind and a full tank.
    quality->Reset(*flight);
    return aircraft;
}

void RegisterStripFlightModeTemplate() {
    Engine::TemplateLibrary::Register(
        Engine::Template(StripFlightModeTemplate, [](SceneObject& root) { root.AddComponent<StripFlightMode>(); }));
}

} // namespace Content::Scenes
