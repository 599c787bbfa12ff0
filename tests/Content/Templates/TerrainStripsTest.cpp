#include "Content/RegisterContent.h"
#include "Content/Templates/TerrainTiles.h"
#include "Engine/Data/Resources.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Data/MapManager.h"
#include "Source/TerrainBuilder.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Engine::Vec2;
using Source::TerrainTile;

constexpr float Scale = 4.15f;
constexpr float TileMetres = 20 * Scale;

/// Every route's strip, built as a flight builds it, flown both ways.
class TerrainStrips : public ::testing::Test {
protected:
    TerrainStrips() {
        Content::RegisterContent();
        auto object = Engine::Instantiate(*Engine::TemplateLibrary::Find(Content::Templates::TerrainBuilderTemplate));
        builder = object->GetComponent<Source::TerrainBuilder>();
        for (const auto& map : Engine::Resources::Load<Source::Data::MapManager>("MapManager")->maps) {
            for (const auto& route : map->RouteCollection()->AllRoutes()) {
                routes.push_back(route);
            }
        }
    }

    /// Builds the strip and lets one physics step merge the airports.
    void Build(Source::Data::RouteData& route, bool reversed) {
        builder->GetSceneObject().SetLocalScale({1, 1});
        builder->CreateTerrain(route, reversed
                                          ? *route.GetDirectionForDeparture(Engine::Ref(route.DefaultArrivalCity()))
                                          : *route.GetDirectionForDeparture(Engine::Ref(route.DefaultDepartureCity())));
        builder->GetSceneObject().SetLocalScale({Scale, Scale});
        builder->RecalculateTileBounds();
        engine.StepFrames(1);
    }

    static std::vector<TerrainTile> Sorted(std::vector<TerrainTile> tiles) {
        std::sort(tiles.begin(), tiles.end(), [](const TerrainTile& a, const TerrainTile& b) {
            return a.tileObject->TransformPoint({10, 0}).x < b.tileObject->TransformPoint({10, 0}).x;
        });
        return tiles;
    }
    /// The left edge of a tile's 0..20 span, mirrored or not.
    static float LeftEdge(const TerrainTile& tile) {
        return std::min(tile.tileObject->TransformPoint({0, 0}).x, tile.tileObject->TransformPoint({20, 0}).x);
    }
    /// The top of whatever is solid at x (ground, seabed, mountain, tree), world metres.
    static std::optional<float> SolidTop(float x) {
        auto hit = Engine::Physics2D::Raycast({x, 400}, {0, -1}, 800, Solid());
        return hit ? std::optional<float>(hit->point.y) : std::nullopt;
    }
    static Engine::LayerMask Solid() { return Engine::LayerMask::GetMask("Terrain", "Airport", "ArrivalAirport"); }

    Tests::HeadlessEngine engine;
    Engine::Ref<Source::TerrainBuilder> builder;
    std::vector<std::shared_ptr<Source::Data::RouteData>> routes;
};

} // namespace

TEST_F(TerrainStrips, EveryFlightStartsOnItsApronWithRunwayAheadAndRoomToClimbBothWays) {
    Tests::LogCapture log;
    ASSERT_FALSE(routes.empty());
    for (const auto& route : routes) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(route->RouteGuid() + (reversed ? " backwards" : " forwards"));
            Build(*route, reversed);
            auto departure = Sorted(builder->DepartureAirportTiles);
            auto arrival = Sorted(builder->ArrivalAirportTiles);
            ASSERT_GE(departure.size(), 4u);
            ASSERT_GE(arrival.size(), 4u);

            // The aircraft spawns at the origin: on the apron of the departure's first tile, index 10.
            EXPECT_NE(departure.front().tileObject->GetName().find("Terminal"), std::string::npos);
            EXPECT_NEAR(LeftEdge(departure.front()), (10 - 10.1f) * TileMetres, 1e-3f);
            auto underSpawn = Engine::Physics2D::Raycast({0, 10}, {0, -1}, 20, Solid());
            ASSERT_TRUE(underSpawn);
            EXPECT_NEAR(underSpawn->point.y, 0, 1e-3f) << "aircraft stand on their origins at y 0";
            EXPECT_EQ(Engine::Layers::LayerToName(underSpawn->collider->Layer()), "Airport");
            // Four tiles of airport from -8.3 m: 323.7 m ahead for the fleet's 250 m lift-off and 300 m stop.
            const float departureEnd = LeftEdge(departure.back()) + TileMetres;
            EXPECT_GE(departureEnd, 323.6f);
            EXPECT_GE(LeftEdge(arrival.back()) + TileMetres - LeftEdge(arrival.front()), 4 * TileMetres - 1e-2f);

            // Ground, mountains and trees stay under a 1:8 climb from the runway's end, and nothing tops 150 m.
            const float arrivalStart = LeftEdge(arrival.front());
            for (float x = departureEnd + 0.5f; x < arrivalStart; x += 1) {
                auto top = SolidTop(x);
                ASSERT_TRUE(top) << "solid ground under x " << x;
                EXPECT_LE(*top, (x - departureEnd) / 8 + 0.01f) << "at x " << x;
                EXPECT_LE(*top, 150);
            }

            // Heights meet at every seam; where the seabed meets land, the land has a solid wall down to it.
            auto all = Sorted(builder->TerrainTiles);
            all.insert(all.end(), departure.begin(), departure.end());
            all.insert(all.end(), arrival.begin(), arrival.end());
            all = Sorted(all);
            for (std::size_t i = 1; i < all.size(); ++i) {
                const float seam = LeftEdge(all[i]);
                SCOPED_TRACE(all[i - 1].tileObject->GetName() + " | " + all[i].tileObject->GetName());
                EXPECT_NEAR(LeftEdge(all[i - 1]) + TileMetres, seam, 1e-2f);
                auto left = SolidTop(seam - 0.01f), right = SolidTop(seam + 0.01f);
                ASSERT_TRUE(left && right);
                if (std::fabs(*left - *right) > 0.05f) {
                    const float low = std::min(*left, *right);
                    const float towardsHigh = *left > *right ? -1.0f : 1.0f;
                    auto wall =
                        Engine::Physics2D::Raycast({seam - towardsHigh * 2, low + 1}, {towardsHigh, 0}, 4, Solid());
                    ASSERT_TRUE(wall) << "a drop of " << std::fabs(*left - *right) << " m with no wall";
                    EXPECT_NEAR(wall->point.x, seam, 0.05f);
                }
            }

            // Every tile's drawings stay within its span, so the airport boxes are the runways (a box starts half a
            // metre around the pivot: the left edge, or the right one of a mirrored tile).
            for (const TerrainTile& tile : all) {
                EXPECT_GE(tile.worldSpaceBounds.Min().x, LeftEdge(tile) - 0.51f) << tile.tileObject->GetName();
                EXPECT_LE(tile.worldSpaceBounds.Max().x, LeftEdge(tile) + TileMetres + 0.51f)
                    << tile.tileObject->GetName();
            }
        }
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(TerrainStrips, EveryTileNamedByAStripHasItsTemplate) {
    std::vector<std::string> names = Content::Templates::TerrainTileNames();
    EXPECT_EQ(names.size(), 24u);
    std::set<std::string> used;
    for (const auto& route : routes) {
        for (const auto& tile : route->TerrainTiles()->TerrainTiles()) {
            used.insert(tile.GetName());
        }
    }
    EXPECT_EQ(used, std::set<std::string>(names.begin(), names.end()));
}
