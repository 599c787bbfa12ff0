/*
 * Builds strips of small tiles in a headless engine and checks how they are sorted, placed,
 * measured and joined into airport surfaces; two further tests cover tree parts and moving water.
 * The strip tests share one fixture that turns a list of names into tile templates, and a tile's
 * name decides whether it is airport or terrain. Sorting and positions can be read right after a
 * build, while the removal of an earlier strip and the airport roots need a stepped frame. Tile
 * bounds stay empty until they are recalculated.
 */
#include "Source/TerrainBuilder.h"

#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/CompositeCollider.h"
#include "Engine/Physics/FrictionMaterial.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/Layers.h"
#include "Source/SpriteAtlasTrees.h"
#include "Source/Tools/LayerTools.h"
#include "Source/TreeColliderHandler.h"
#include "Source/wavesMover.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec2;
using Source::TerrainBuilder;
using Source::TerrainLocation;
using Source::TileType;

// Layer names are global and LayerTools keeps what it has looked up, so its cache is cleared after
// the naming; otherwise a result from another test's names could survive into this one.
void NameLayers() {
    Engine::Layers::SetName(4, "Water");
    Engine::Layers::SetName(8, "Airport");
    Engine::Layers::SetName(9, "ArrivalAirport");
    Engine::Layers::SetName(10, "Plane");
    Engine::Layers::SetName(12, "Terrain");
    Source::Tools::LayerTools::ResetCacheForTests();
}

// The drawing runs from 0 to 20 to the right of the pivot and from -2 to 0.6 in height. The tests'
// expected widths, bounds and mirrored positions all rest on these numbers.
std::shared_ptr<const Engine::VectorSprite> Slab() {
    return std::make_shared<const Engine::VectorSprite>(
        "Slab", std::vector<Engine::VectorShape>{{Engine::FillShape{Engine::Path::Rectangle({{0, -2}, {20, 0.6f}}),
                                                                    Engine::Paint::Solid(Engine::Color::White())},
                                                  ""}});
}

/// Small tiles as the content makes them: terrain on an edge chain, airports on a slab with a sign.
Engine::Template Tile(const std::string& name) {
    const bool airport = name.find("Airport") != std::string::npos;
    return Engine::Template(name, [airport](SceneObject& root) {
        root.SetTag("Terrain");
        root.SetLayer(Engine::Layers::NameToLayer(airport ? "Airport" : "Terrain"));
        if (airport) {
            // Centred at -1.2 with a height of 3.6, the box spans -3 to 0.6, so its top is level
            // with the terrain edge and with the drawing.
            auto slab = root.AddComponent<Engine::BoxCollider>();
            slab->SetSize({20, 3.6f});
            slab->SetOffset({10, -1.2f});
            // The sign is a child with a layer of its own, which lets the sorting test see whether
            // a change of layer reaches below the tile's root.
            auto sign = SceneObject::Create("Sign", Ref<SceneObject>(&root));
            sign->SetLocalPosition({10, 2});
            sign->SetLayer(root.GetLayer());
            sign->AddComponent<Engine::TextRenderer>();
        } else {
            root.AddComponent<Engine::EdgeCollider>()->SetPoints({{0, 0.6f}, {20, 0.6f}});
        }
        auto drawing = SceneObject::Create("Ground", Ref<SceneObject>(&root));
        drawing->SetLayer(root.GetLayer());
        drawing->AddComponent<Engine::SpriteRenderer>()->SetSprite(Slab());
    });
}

std::shared_ptr<Source::Data::CityData> City(const char* name) {
    auto city = Engine::Object::Create<Source::Data::CityData>();
    city->cityName = name;
    return city;
}

// The engine is the first member, so it is up before the constructor creates objects and is
// destroyed after the other members.
struct Strip {
    Tests::HeadlessEngine engine;
    Ref<TerrainBuilder> builder;
    std::shared_ptr<Source::Data::RouteData> route = Engine::Object::Create<Source::Data::RouteData>();

    explicit Strip(const std::vector<std::string>& names) {
        NameLayers();
        route->terrainTiles = Engine::Object::Create<Source::Data::TerrainDefinition>();
        for (const auto& name : names) {
            route->terrainTiles->terrainTiles.push_back(Tile(name));
        }
        // The tiles' parent hangs under the builder's object, so scaling the builder scales the
        // whole strip.
        auto object = engine.Create("Terrain Builder");
        builder = object->AddComponent<TerrainBuilder>();
        builder->terrainsParent = engine.Create("Terrains", object);
    }
    // It may be called again on the same strip. The tiles of the earlier build stay until the
    // frame ends, so step a frame before looking at the parent's children.
    void Build(bool reversed) {
        builder->CreateTerrain(*route, Source::Data::RouteDirection(City("Athens"), City("Chania"), reversed));
    }
    /// Every tile of the three lists by its place along the strip (the middle of its drawing, mirrored or not).
    std::vector<Source::TerrainTile> ByPosition() const {
        std::vector<Source::TerrainTile> all = builder->DepartureAirportTiles;
        all.insert(all.end(), builder->ArrivalAirportTiles.begin(), builder->ArrivalAirportTiles.end());
        all.insert(all.end(), builder->TerrainTiles.begin(), builder->TerrainTiles.end());
        // Pivots would not do as the sort key: a mirrored tile in slot 3 has its pivot at -122,
        // exactly where the plain tile of slot 4 has its own. Their middles, -132 and -112, keep
        // the order.
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
            return a.tileObject->TransformPoint({10, 0}).x < b.tileObject->TransformPoint({10, 0}).x;
        });
        return all;
    }
};

// Sits on the sliding box: one begin and no end mean that it touched down once and never left that
// surface.
struct ContactCounter : Engine::Component {
    int begins = 0;
    int ends = 0;
    void OnContactBegin(const Engine::Contact&) override { ++begins; }
    void OnContactEnd(const Engine::Contact&) override { ++ends; }
};

} // namespace

// Both directions are built on one strip, so the second case also proves that the lists are
// refilled and not added to. Departure is the airport on the left in either direction, which makes
// the list's second airport the departure when reversed.
TEST(TerrainBuilder, SortsTheStripIntoDepartureTerrainAndArrivalEitherWay) {
    Tests::LogCapture log;
    // T T A A T T A A T, with the two mountain tiles that turn round when the strip is read backwards.
    Strip strip({"TileSierra_1", "TileGrass", "AirportRunway", "AirportTerminal", "TileGrass", "TileSierra_3",
                 "AirportTerminal", "AirportRunway", "TileGrass"});
    constexpr auto D = TileType::DepartureAirport, A = TileType::ArrivalAirport, T = TileType::Terrain;
    constexpr auto Behind = TerrainLocation::BehindAirport, Between = TerrainLocation::BetweenAirports,
                   None = TerrainLocation::None;
    // Each row describes the strip from left to right as it stands in the world, not in the order
    // of the name list.
    struct Case {
        bool reversed;
        std::vector<TileType> types;
        std::vector<TerrainLocation> locations;
        std::vector<const char*> names;
    } cases[] = {
        {false,
         {T, T, D, D, T, T, A, A, T},
         {Behind, Behind, None, None, Between, Between, None, None, Behind},
         {"TileSierra_1", "TileGrass", "AirportRunway", "AirportTerminal", "TileGrass", "TileSierra_3",
          "AirportTerminal", "AirportRunway", "TileGrass"}},
        {true,
         {T, D, D, T, T, A, A, T, T},
         {Behind, None, None, Between, Between, None, None, Behind, Behind},
         {"TileGrass", "AirportRunway", "AirportTerminal", "TileSierra_3", "TileGrass", "AirportTerminal",
          "AirportRunway", "TileGrass", "TileSierra_1"}},
    };
    const int arrivalLayer = Engine::Layers::NameToLayer("ArrivalAirport");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reversed ? "reversed" : "forward");
        strip.Build(c.reversed);
        strip.engine.StepFrames(1); // the earlier strip goes at the end of the frame
        EXPECT_EQ(strip.builder->DepartureAirportTiles.size(), 2u);
        EXPECT_EQ(strip.builder->ArrivalAirportTiles.size(), 2u);
        EXPECT_EQ(strip.builder->TerrainTiles.size(), 5u);
        auto tiles = strip.ByPosition();
        ASSERT_EQ(tiles.size(), 9u);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            SCOPED_TRACE(i);
            const SceneObject& object = *tiles[i].tileObject;
            EXPECT_EQ(object.GetName(), c.names[i]);
            EXPECT_EQ(tiles[i].tileType, c.types[i]);
            EXPECT_EQ(tiles[i].terrainLocation, c.locations[i]);
            // Nothing here calls RecalculateTileBounds, so the bounds must still be the default
            // ones.
            EXPECT_EQ(tiles[i].worldSpaceBounds, Engine::Bounds{});
            // Only the Sierra tiles turn round; grass and airport tiles keep their scale even when
            // reversed. Slot 3 starts at (3 - 10.1) * 20 = -142, and a mirrored tile there has its
            // pivot at -122.
            const bool mirrored = c.reversed && object.GetName().find("Sierra") != std::string::npos;
            // Mirrored tiles draw to the left of their pivot, so they stand one tile further right.
            EXPECT_NEAR(object.GetLocalPosition().x, (static_cast<float>(i) - 10.1f) * 20 + (mirrored ? 20 : 0), 1e-3f);
            // The drop of 0.6 cancels the tiles' surface height of 0.6, which puts the ground at
            // zero.
            EXPECT_FLOAT_EQ(object.GetLocalPosition().y, -0.6f);
            EXPECT_EQ(object.GetLocalScale().x, mirrored ? -1 : 1);
            if (c.types[i] != T) {
                auto sign = object.GetComponentInChildren<Engine::TextRenderer>(true);
                EXPECT_EQ(sign->text, c.types[i] == D ? "ATHENS" : "CHANIA");
                // Tiles are made on the Airport layer, so both the arrival tile and its sign have
                // to be moved; a sign left behind would make this false.
                bool allOnArrival =
                    object.GetLayer() == arrivalLayer && sign->GetSceneObject().GetLayer() == arrivalLayer;
                EXPECT_EQ(allOnArrival, c.types[i] == A);
            }
        }
    }
    const auto infos = log.Messages(Engine::LogLevel::Information);
    // The counts are the same in both directions, so the same message is expected once per build.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "Got 2 departure tiles and 2 arrival tiles. 5 terrain tiles"), 2);
}

TEST(TerrainBuilder, AfterOnePhysicsStepEachAirportIsOneSeamlessSurface) {
    // Ten grass tiles put the first airport tile in slot 10, at (10 - 10.1) * 20 = -2, or -8.3
    // after the scaling by 4.15. The world's origin therefore lies on the departure airport, where
    // the box is dropped.
    std::vector<std::string> names(10, "TileGrass");
    for (const char* tile : {"AirportTerminal", "AirportRunway", "AirportRunway", "AirportRunway", "TileGrass",
                             "TileGrass", "AirportRunway", "AirportRunway", "AirportTerminal", "TileGrass"}) {
        names.emplace_back(tile);
    }
    Strip strip(names);
    strip.Build(false);
    // The scale has to be set before the bounds are recalculated, since they are in world space: a
    // tile of 20 becomes 83 wide.
    strip.builder->GetSceneObject().SetLocalScale({4.15f, 4.15f});
    strip.builder->RecalculateTileBounds();

    // The tracker's departure box: the first tile's minimum to the last one's maximum, four tiles from -8.3 m (and
    // the half metre around the first pivot that every tile box starts from).
    const auto& departure = strip.builder->DepartureAirportTiles;
    ASSERT_EQ(departure.size(), 4u);
    EXPECT_NEAR(departure.front().worldSpaceBounds.Min().x, -8.8f, 1e-3f);
    EXPECT_NEAR(departure.back().worldSpaceBounds.Max().x, -8.3f + 4 * 83, 1e-3f);
    // The tile sits 0.6 down and its drawing reaches 2 below the pivot, hence -2.6 before scaling
    // and -10.79 after.
    EXPECT_NEAR(departure[1].worldSpaceBounds.Min().y, -2.6f * 4.15f, 1e-3f) << "the drawing, scaled";

    // The airport roots are looked for only after this step, which also runs the first physics
    // update.
    strip.engine.StepFrames(1);
    std::map<std::string, int> roots; // layer name of each "Airport Root"
    for (const auto& child : strip.builder->terrainsParent->GetChildren()) {
        if (child->GetName() == "Airport Root") {
            ++roots[Engine::Layers::LayerToName(child->GetLayer())];
            EXPECT_TRUE(child->HasComponent<Engine::CompositeCollider>());
            EXPECT_EQ(child->GetComponent<Engine::RigidBody>()->Body().Type(), Engine::BodyType::Static);
            // Layer 8 is the departure airport with its four tiles; the arrival has three.
            EXPECT_EQ(child->GetChildCount(), child->GetLayer() == 8 ? 4u : 3u);
            for (const auto& tile : child->GetChildren()) {
                EXPECT_EQ(tile->GetLayer(), child->GetLayer());
                EXPECT_TRUE(tile->GetComponent<Engine::BoxCollider>()->IsUsedByComposite());
            }
        }
    }
    EXPECT_EQ(roots, (std::map<std::string, int>{{"Airport", 1}, {"ArrivalAirport", 1}}));

    // A box dropped at the origin slides over three seams without ever losing the ground.
    auto box = strip.engine.Create("Box");
    box->SetLayer(Engine::Layers::NameToLayer("Plane"));
    box->SetPosition({0, 1});
    auto body = box->AddComponent<Engine::RigidBody>();
    auto shape = box->AddComponent<Engine::BoxCollider>();
    shape->SetSize({4, 1});
    // Without friction the box keeps its sideways speed, so one push carries it over all the
    // seams.
    shape->SetSharedMaterial(std::make_shared<Engine::FrictionMaterial>("Ice", 0.0f));
    auto contacts = box->AddComponent<ContactCounter>();
    // The box's underside starts 0.5 above the ground; it must land before the push so that the
    // landing is the only contact begun.
    strip.engine.StepSeconds(0.5);
    body->Body().SetVelocity({60, body->Body().Velocity().y});
    // Both start beyond any height expected, so the first frame replaces them. The airport's last
    // tile ends at 323.7, which leaves room for the run past 250.
    float lowest = 10, highest = -10;
    for (int frame = 0; frame < 300; ++frame) {
        strip.engine.StepFrames(1);
        lowest = std::min(lowest, box->GetPosition().y);
        highest = std::max(highest, box->GetPosition().y);
    }
    EXPECT_GT(box->GetPosition().x, 250) << "past the seams at 74.7, 157.7 and 240.7 m";
    // Separate boxes would start a new contact at each seam; a single begin shows that the tiles
    // act as one body.
    EXPECT_EQ(contacts->begins, 1);
    EXPECT_EQ(contacts->ends, 0);
    // The box is 1 high and the ground is at 0, so its centre rides at 0.5; a bump or a dip at a
    // seam would show here.
    EXPECT_NEAR(lowest, 0.5f, 0.03f);
    EXPECT_NEAR(highest, 0.5f, 0.03f);
}

TEST(TerrainBuilder, AStripWithoutAirportsLeavesEmptyAirportLists) {
    Strip strip({"TileGrass", "TileGrass"});
    strip.Build(false);
    // Two frames give an airport root time to appear if one were made, so the child count below
    // would catch it.
    strip.engine.StepFrames(2);
    EXPECT_TRUE(strip.builder->DepartureAirportTiles.empty());
    EXPECT_TRUE(strip.builder->ArrivalAirportTiles.empty());
    EXPECT_EQ(strip.builder->terrainsParent->GetChildCount(), 2u) << "no empty airport root";
}

TEST(TerrainTileParts, TreesCollideOnlyOnScreenAndTakeTheirDrawingByName) {
    Tests::HeadlessEngine engine;
    Tests::LogCapture log;
    Engine::VectorSpriteRegistry atlas;
    atlas.Add(Engine::VectorSprite("Pine", {}));
    auto tree = engine.Create("Tree");
    auto renderer = tree->AddComponent<Engine::SpriteRenderer>();
    auto named = tree->AddComponent<Source::SpriteAtlasTrees>();
    named->spriteAtlasTrees = &atlas;
    named->treeName = "Pine";
    auto trunk = tree->AddComponent<Engine::CapsuleCollider>();
    auto handler = tree->AddComponent<Source::TreeColliderHandler>();
    engine.StepFrames(1);
    ASSERT_TRUE(renderer->GetSprite());
    EXPECT_EQ(renderer->GetSprite()->Name(), "Pine");
    // The visibility callbacks are called by hand here, so the collider's state can be checked
    // without drawing anything.
    handler->OnBecameHidden();
    EXPECT_FALSE(trunk->IsEnabled());
    handler->OnBecameShown();
    EXPECT_TRUE(trunk->IsEnabled());

    // This tree gets a name but no atlas, and the expected outcome is a warning that quotes the
    // name.
    auto unknown = engine.Create("Odd Tree");
    unknown->AddComponent<Engine::SpriteRenderer>();
    unknown->AddComponent<Source::SpriteAtlasTrees>()->treeName = "Baobab";
    engine.StepFrames(1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no tree drawing named \"Baobab\""));
}

TEST(wavesMover, OneMoverSwingsTheSharedWaterBetweenItsTurningPoints) {
    Tests::HeadlessEngine engine;
    auto water = std::make_shared<Engine::Material>("Water");
    auto mover = engine.Create("Waves")->AddComponent<Source::wavesMover>();
    mover->waterTemplate = water;
    // Reads the material given to the mover, since that shared offset is what makes all the water
    // move together.
    auto offset = [&] { return water->GetVector(Engine::SpriteRenderer::OffsetProperty).x; };
    float lowest = 1, highest = 0;
    int turns = 0;
    bool rising = true;
    float last = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        engine.StepFrames(1);
        // The offset starts at 0, below the lower turning point of 0.06, so the early frames would
        // spoil the minimum.
        if (frame > 60 * 10) { // past the first rise from 0
            lowest = std::min(lowest, offset());
            highest = std::max(highest, offset());
        }
        // A turn is a change against the current direction: while rising, going from 0.18 to 0.179
        // counts one and switches to falling, after which further drops count nothing.
        if ((offset() < last) == rising) {
            rising = !rising;
            ++turns;
        }
        last = offset();
    }
    EXPECT_NEAR(lowest, 0.06f, 0.002f);
    EXPECT_NEAR(highest, 0.18f, 0.002f);
    EXPECT_GT(turns, 8) << "it keeps swinging";
}
