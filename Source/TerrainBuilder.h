#pragma once

#include "Engine/Core/Bounds.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Data/RouteData.h"
#include "Source/Data/RouteDirection.h"
#include "Source/TerrainTile.h"

#include <string_view>
#include <vector>

namespace Source {

/// Lays a route's terrain strip out in the direction of travel, sorts its tiles into the two airports and the
/// terrain, names the cities on the airport signs, and one physics step later merges each airport's colliders
/// into one seamless surface under an "Airport Root". Tile i stands at ((i - 10.1) * xOffset, -0.6) in the
/// builder's unscaled space; the flight mode scales the builder afterwards and asks for the tile boxes again.
class TerrainBuilder : public Ovreline::Core::Actor {
public:
    // Set by the builder's template in Content/Templates.
    Engine::Ref<Engine::SceneObject> terrainsParent;
    float xOffset = 20;

    std::vector<TerrainTile> DepartureAirportTiles;
    std::vector<TerrainTile> ArrivalAirportTiles;
    std::vector<TerrainTile> TerrainTiles;

    /// Replaces any earlier strip. Every tile box is zero until RecalculateTileBounds.
    void CreateTerrain(const Data::RouteData& route, const Data::RouteDirection& track);
    /// The world box of every tile of the three lists, from the tile's position and its renderers.
    void RecalculateTileBounds();
    /// A box of size 1 around `centre`, grown to hold every renderer.
    static Engine::Bounds GetBoundsOfTile(Engine::Vec2 centre,
                                          const std::vector<Engine::Ref<Engine::Renderer>>& renderers);
    static Engine::Bounds CalculateWorldSpaceBounds(const Engine::SceneObject& object);
    /// Gathers the tiles under one "Airport Root" whose static composite collider replaces their solid colliders,
    /// all on `layer`. An empty list makes nothing.
    void CreateCompositeColliderFor(const std::vector<TerrainTile>& tiles, int layer);

private:
    Engine::Routine CompositeColliderRoutine();
};

} // namespace Source
