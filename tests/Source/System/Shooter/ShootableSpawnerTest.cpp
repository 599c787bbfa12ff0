/*
 * Checks how many objectives the spawner places over a row of terrain tiles, and where they stand.
 * SpawnerScene boots a world, puts the spawner on a mode actor and gives it a single template that
 * builds a Marker. A test passes in the result of Tiles, calls SpawnObjectives and reads the
 * outcome back from the world through Placed.
 */
#include "Source/System/Shooter/ShootableSpawner.h"

#include "Ovreline/Core/Actor.h"
#include "Source/Combat/FlightObjective.h"
#include "tests/Ovreline/Support/BootedWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Source::TerrainLocation;
using Source::TerrainTile;

class Marker : public Source::Combat::FlightObjective {
public:
    void OverrideGraphics(const std::string& sprite) override { picture = sprite; }
    // Stays "own" unless the spawner overrides the graphics, so a missed override shows up in a
    // comparison.
    std::string picture = "own";
};

struct SpawnerScene {
    Tests::BootedWorld booted;
    Engine::Ref<Source::System::Shooter::ShootableSpawner> spawner;

    explicit SpawnerScene(int maximum) {
        auto mode = booted.world->SpawnActor<Ovreline::Core::Actor>("Mode");
        spawner = mode->AddGameComponent<Source::System::Shooter::ShootableSpawner>();
        spawner->maxObjectivesSpawned = maximum;
        spawner->positionVariance = 10;
        // A fixed zero takes chance out of the placing, so positions can be compared exactly
        // despite the variance of 10.
        spawner->randomInsideUnitCircle = [] { return Engine::Vec2{0, 0}; };
        spawner->objectives.push_back({Ovreline::Core::ActorTemplate<Source::Combat::FlightObjective>(Engine::Template(
                                           "Marker", [](Engine::SceneObject& root) { root.AddComponent<Marker>(); })),
                                       1});
    }
    /// `count` tiles 100 wide between the airports, from x 0, behind an airport's tile at x −100.
    static std::vector<TerrainTile> Tiles(int count) {
        std::vector<TerrainTile> tiles;
        TerrainTile behind;
        behind.terrainLocation = TerrainLocation::BehindAirport;
        // Bounds are a centre and a half size: −50 with 50 spans x −100 to 0.
        behind.worldSpaceBounds = {{-50, 0}, {50, 10}};
        // Added even for a count of 0, so that case still hands the spawner a tile, just not one
        // between the airports.
        tiles.push_back(behind);
        for (int i = 0; i < count; ++i) {
            TerrainTile tile;
            tile.terrainLocation = TerrainLocation::BetweenAirports;
            tile.worldSpaceBounds = {{100.0f * static_cast<float>(i) + 50, 0}, {50, 10}};
            tiles.push_back(tile);
        }
        return tiles;
    }
    // Searches the live actors rather than asking the spawner, which gives a count independent of
    // SpawnedObjectives. Actors of other kinds, such as the mode, fail the cast and are skipped.
    std::vector<Engine::Ref<Marker>> Placed() const {
        std::vector<Engine::Ref<Marker>> found;
        for (const auto& actor : booted.world->LiveActors()) {
            if (auto marker = actor.Cast<Marker>()) {
                found.push_back(marker);
            }
        }
        return found;
    }
};

TEST(ShootableSpawner, PlacesAboutItsMaximumButAtLeastOneATileAndNothingWithoutTiles) {
    // A maximum of 5 over 12 tiles is less than one each and is raised to one, giving 12; a
    // maximum of 0 over 3 tiles gives 3 in the same way.
    struct Case {
        int tiles, maximum, placed;
    };
    // 10 over 4 tiles gives 2.5, rounded to 2 a tile: fewer than asked for.
    for (const Case& c : {Case{12, 5, 12}, Case{4, 10, 8}, Case{0, 5, 0}, Case{3, 0, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.tiles << " tiles, maximum " << c.maximum);
        // A new world for each row, so objectives from the row before are not counted.
        SpawnerScene scene(c.maximum);
        scene.spawner->SpawnObjectives(SpawnerScene::Tiles(c.tiles), 50, "");
        EXPECT_EQ(scene.spawner->SpawnedObjectives, c.placed);
        EXPECT_EQ(static_cast<int>(scene.Placed().size()), c.placed);
    }
}

TEST(ShootableSpawner, StandsTheObjectivesEvenlyFromEachTilesLeftEdgeWithThePicture) {
    SpawnerScene scene(8);
    scene.spawner->SpawnObjectives(SpawnerScene::Tiles(2), 50, "Festive");
    std::vector<float> xs;
    for (const auto& marker : scene.Placed()) {
        xs.push_back(marker->GetSceneObject().GetPosition().x);
        EXPECT_FLOAT_EQ(marker->GetSceneObject().GetPosition().y, 50);
        EXPECT_EQ(marker->picture, "Festive");
    }
    // Eight over two tiles is 4 a tile, 100 / 4 = 25 apart. The last stands at 175, not on the
    // right edge at 200, so neighbouring tiles never double up at their border.
    EXPECT_EQ(xs, (std::vector<float>{0, 25, 50, 75, 100, 125, 150, 175}));
}

} // namespace
