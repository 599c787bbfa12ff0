/*
 * Turns a route's tile templates into a strip of scene objects and sorts them into departure,
 * arrival and terrain tiles. CreateTerrain clones the templates in the order of travel and then
 * walks the clones once, since a tile's role depends on the tiles before it. It ends by starting a
 * routine that, a physics step later, gives each airport one composite collider. The three lists
 * are the shared state: the routine and RecalculateTileBounds work on what CreateTerrain put
 * there.
 */
#include "Source/TerrainBuilder.h"

#include "Engine/Core/Log.h"
#include "Engine/Localisation/TextCase.h"
#include "Engine/Physics/CompositeCollider.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Scene/Template.h"
#include "Source/Tools/LayerTools.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace Source {

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec2;

// Goes down the whole subtree, so that child objects with their own colliders or drawings get the
// layer too.
void SetLayerRecursively(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (const auto& child : object.GetChildren()) {
        SetLayerRecursively(*child, layer);
    }
}

// Leaves the tile as it is when it has no text renderer or the city is null.
void ShowCityOnSign(const SceneObject& tile, const std::shared_ptr<Data::CityData>& city) {
    auto sign = tile.GetComponentInChildren<Engine::TextRenderer>(true);
    if (sign && city) {
        sign->text = Engine::TextCase::ToUpper(city->CityName());
    }
}

// Tests for a part of the name, so a tile called Sierra_10 would be mirrored as well.
bool IsMirroredWhenReversed(std::string_view name) {
    return name.find("Sierra_1") != std::string_view::npos || name.find("Sierra_3") != std::string_view::npos;
}

} // namespace

void TerrainBuilder::CreateTerrain(const Data::RouteData& route, const Data::RouteDirection& track) {
    // Airport tiles of an earlier strip may have moved under an Airport Root, which is itself a
    // child of terrainsParent, so they go with it.
    for (const auto& child : terrainsParent->GetChildren()) {
        Engine::Destroy(*child);
    }
    DepartureAirportTiles.clear();
    ArrivalAirportTiles.clear();
    TerrainTiles.clear();

    // A separate list, so reversing it leaves the route's own order alone. Without a tile set it
    // stays empty and no tile is made.
    std::vector<Engine::Template> templates;
    if (route.TerrainTiles()) {
        templates = route.TerrainTiles()->TerrainTiles();
    }
    if (track.IsReversed()) {
        std::reverse(templates.begin(), templates.end());
    }

    std::vector<Ref<SceneObject>> clones;
    clones.reserve(templates.size());
    for (std::size_t i = 0; i < templates.size(); ++i) {
        // With an xOffset of 20, tile 0 stands at x = -202, tile 10 at -2 and tile 11 at 18.
        Vec2 at{(static_cast<float>(i) - 10.1f) * xOffset, -0.6f};
        auto clone = Engine::Instantiate(templates[i], terrainsParent, at, 0);
        if (track.IsReversed() && IsMirroredWhenReversed(clone->GetName())) {
            // The drawing spans 0..20 right of the pivot; mirrored it would span the tile to the left.
            Vec2 scale = clone->GetLocalScale();
            clone->SetLocalScale({-scale.x, scale.y});
            // At scale 1 a tile with its pivot at -2 covers -2 to 18; mirrored it would cover -22
            // to -2, and moving the pivot to 18 brings it back to -2 to 18.
            clone->SetPosition(clone->GetPosition() + Vec2{20, 0});
        }
        clones.push_back(std::move(clone));
    }

    const Engine::LayerMask airports = Tools::LayerTools::AirportLayers();
    const int arrivalLayer = Tools::LayerTools::LayerForName("ArrivalAirport");
    // The first terrain tile after a departure tile sets pastDeparture for good, and from then on
    // airport tiles count as arrival. With T for terrain and A for airport, the strip T A A T A T
    // gives behind, two departure tiles, between, one arrival tile, behind.
    bool pastDeparture = false;
    bool lastWasDeparture = false;
    bool lastWasArrival = false;
    TerrainLocation location = TerrainLocation::BetweenAirports;
    for (const auto& clone : clones) {
        const std::string& name = clone->GetName();
        if (!Tools::LayerTools::HasLayer(airports, clone->GetLayer())) {
            Engine::Log::Info("NonAirport tile " + name);
            if (lastWasDeparture) {
                Engine::Log::Info("Past Departure");
                pastDeparture = true;
            }
            if (lastWasArrival) {
                Engine::Log::Info("Past Arrival");
                location = TerrainLocation::BehindAirport;
            }
            TerrainTiles.push_back(
                {TileType::Terrain, pastDeparture ? location : TerrainLocation::BehindAirport, {}, clone});
            lastWasDeparture = false;
            lastWasArrival = false;
        } else if (pastDeparture) {
            Engine::Log::Info("Arrival tile " + name);
            ArrivalAirportTiles.push_back({TileType::ArrivalAirport, TerrainLocation::None, {}, clone});
            ShowCityOnSign(*clone, track.ArrivalCity());
            // Done after the layer test above has sorted the tile; departure tiles keep their
            // layers until their composite is built.
            SetLayerRecursively(*clone, arrivalLayer);
            lastWasArrival = true;
            lastWasDeparture = false;
        } else {
            Engine::Log::Info("Departure tile " + name);
            DepartureAirportTiles.push_back({TileType::DepartureAirport, TerrainLocation::None, {}, clone});
            ShowCityOnSign(*clone, track.DepartureCity());
            lastWasDeparture = true;
            lastWasArrival = false;
        }
    }

    StartRoutine(CompositeColliderRoutine());
    Engine::Log::Info(fmt::format("Got {0} departure tiles and {1} arrival tiles. {2} terrain tiles",
                                  DepartureAirportTiles.size(), ArrivalAirportTiles.size(), TerrainTiles.size()));
}

// The boxes do not follow a later move or scaling, so either needs another call. A tile without an
// object keeps its old box.
void TerrainBuilder::RecalculateTileBounds() {
    for (auto* list : {&DepartureAirportTiles, &ArrivalAirportTiles, &TerrainTiles}) {
        for (TerrainTile& tile : *list) {
            if (tile.tileObject) {
                tile.worldSpaceBounds = GetBoundsOfTile(
                    tile.tileObject->GetPosition(), tile.tileObject->GetComponentsInChildren<Engine::Renderer>(true));
            }
        }
    }
}

Engine::Bounds TerrainBuilder::GetBoundsOfTile(Vec2 centre, const std::vector<Ref<Engine::Renderer>>& renderers) {
    // This starting box is also the result when there are no renderers. With the centre at x = 0
    // and a renderer from 0 to 20, the box runs from -0.5 to 20.
    Engine::Bounds box{{centre.x, centre.y, 0}, {0.5f, 0.5f, 0.5f}};
    for (const auto& renderer : renderers) {
        const Engine::Rect r = renderer->GetBounds();
        box.Encapsulate(Engine::Bounds::FromMinMax({r.min.x, r.min.y, 0}, {r.max.x, r.max.y, 0}));
    }
    return box;
}

Engine::Bounds TerrainBuilder::CalculateWorldSpaceBounds(const SceneObject& object) {
    return GetBoundsOfTile(object.GetPosition(), object.GetComponentsInChildren<Engine::Renderer>(true));
}

Engine::Routine TerrainBuilder::CompositeColliderRoutine() {
    co_await Engine::WaitForPhysicsStep{};
    CreateCompositeColliderFor(DepartureAirportTiles, Tools::LayerTools::LayerForName("Airport"));
    CreateCompositeColliderFor(ArrivalAirportTiles, Tools::LayerTools::LayerForName("ArrivalAirport"));
}

void TerrainBuilder::CreateCompositeColliderFor(const std::vector<TerrainTile>& tiles, int layer) {
    if (std::none_of(tiles.begin(), tiles.end(), [](const TerrainTile& tile) { return bool(tile.tileObject); })) {
        return;
    }
    auto root = SceneObject::Create("Airport Root");
    root->SetParent(terrainsParent, true);
    for (const TerrainTile& tile : tiles) {
        if (!tile.tileObject) {
            continue;
        }
        tile.tileObject->SetParent(root, true);
        for (const auto& collider : tile.tileObject->GetComponentsInChildren<Engine::Collider>(true)) {
            // Triggers are left out, so they do not become part of the solid surface.
            if (!collider->IsTrigger()) {
                collider->SetUsedByComposite(true);
            }
        }
    }
    // On its layer before the composite exists, so its physics shape is made there.
    SetLayerRecursively(*root, layer);
    // The body comes before the composite, and the geometry is generated last, when every solid
    // collider is already marked for it.
    root->AddComponent<Engine::RigidBody>()->Body().SetType(Engine::BodyType::Static);
    root->AddComponent<Engine::CompositeCollider>()->GenerateGeometry();
}

} // namespace Source
