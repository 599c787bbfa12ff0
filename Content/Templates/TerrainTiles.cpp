/*
 * Turns a table of tile descriptions into templates, one for each row, and adds a template for the
 * object that builds the terrain. When a tile template runs, BuildTile sets the root's tag and
 * layer, then adds the collider, the ground drawing and whatever decorations, water, trees and
 * sign the row asks for. Child objects other than the water take their layer from the root, so
 * that layer has to be set first. The sea's wave drawing and the wave mover share the one material
 * that WaterMaterial returns.
 */
#include "Content/Templates/TerrainTiles.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/SpriteAtlasTrees.h"
#include "Source/TerrainBuilder.h"
#include "Source/TreeColliderHandler.h"
#include "Source/wavesMover.h"

#include <optional>

namespace Content::Templates {

namespace {

using Engine::SceneObject;
using Engine::Vec2;

struct Tree {
    float x;
    const char* kind; ///< the drawing's name
    float height;     ///< tile units above the ground under it
};

struct Decor {
    const char* sprite;
    Vec2 at;
    const char* layer;
};

/// A stretch of water from `fromX` to `toX`, from the surface down to `bottomY`.
struct Water {
    float fromX;
    float toX;
    float bottomY;
};

/// One tile: its ground drawing and decorations, the ground's profile (x, height above the ground line) that the
/// collider follows, its water and trees. Airport tiles stand on one flat slab instead of a profile.
struct TileSpec {
    // The table fills these fields by position, so a new field belongs at the end with a default
    // value; put anywhere else it would shift the values of the existing rows.
    const char* name;
    bool airport;
    const char* groundSprite;
    // Points in ascending x from 0 to TileWidth; HeightAt relies on that order and the collider
    // follows it.
    std::vector<Vec2> profile;
    std::optional<Water> water;
    bool waves = false;
    bool cliffs = false; ///< solid walls down to the seabed at both edges, where the sea may meet it
    std::vector<Tree> trees;
    std::vector<Decor> decor;
    bool sign = false;
};

const std::vector<Vec2> Flat{{0, 0}, {TileWidth, 0}};
// Ends at 8.4, the height at which TileSierra_2 both starts and ends, so the three sierra tiles
// laid in order give one unbroken ridge.
const std::vector<Vec2> SierraRise{{0, 0},     {2, 0.4f},  {5, 1.6f},  {8, 3.2f},
                                   {11, 4.4f}, {14, 5.9f}, {17, 7.4f}, {20, 8.4f}};

// Flips a profile left to right. Walking it backwards keeps x ascending: the last point of
// SierraRise, (20, 8.4), becomes the first, (0, 8.4), and (17, 7.4) becomes (3, 7.4).
std::vector<Vec2> Mirrored(const std::vector<Vec2>& profile) {
    std::vector<Vec2> out;
    for (auto it = profile.rbegin(); it != profile.rend(); ++it) {
        out.push_back({TileWidth - it->x, it->y});
    }
    return out;
}

// The strips name these 24 tiles. Between the airports the trees and mountains stay under a 1:8 climb from each
// runway's end; the strips keep them far enough out.
const std::vector<TileSpec>& Table() {
    // Built on the first call and kept until the program ends, which the tile templates rely on,
    // as they hold references to its rows. That first call copies Flat and SierraRise, so it must
    // not come from the start-up of another source file's globals, which may run before these two
    // are filled.
    static const std::vector<TileSpec> table{
        {"TileGrass",
         false,
         "GroundGrass",
         Flat,
         {},
         false,
         false,
         {},
         {{"Bush", {6, TileGroundY}, "Buildings"}, {"Bush", {15.5f, TileGroundY}, "Buildings"}}},
        {"TileFarmland",
         false,
         "GroundFarmland",
         Flat,
         {},
         false,
         false,
         {},
         {{"Farmhouse", {12, TileGroundY}, "Buildings"}, {"HayBales", {5, TileGroundY}, "Buildings"}}},
        {"TileForest",
         false,
         "GroundForest",
         Flat,
         {},
         false,
         false,
         {{2.2f, "TreePine", 2.0f},
          {4.6f, "TreePine", 2.2f},
          {7.4f, "TreePineDark", 1.9f},
          {9.8f, "TreePine", 2.1f},
          {12.6f, "TreePineDark", 2.2f},
          {15.0f, "TreePine", 1.8f},
          {17.8f, "TreePineDark", 2.0f}},
         {}},
        {"TileHills",
         false,
         "GroundHills",
         {{0, 0}, {3, 0.3f}, {6, 1.5f}, {9, 2.6f}, {11, 2.6f}, {14, 1.5f}, {17, 0.3f}, {20, 0}},
         {},
         false,
         false,
         {{8.6f, "TreeOak", 1.6f}, {12.5f, "TreeOak", 1.4f}},
         {}},
        {"TileLake",
         false,
         "GroundLake",
         {{0, 0}, {3.5f, 0}, {5, -1.5f}, {15, -1.5f}, {16.5f, 0}, {20, 0}},
         Water{3.6f, 16.4f, TileGroundY - 1.5f},
         false,
         false,
         {},
         {{"Reeds", {3.2f, TileGroundY}, "Buildings"}}},
        {"TileRiver",
         false,
         "GroundRiver",
         {{0, 0}, {7, 0}, {8, -1.1f}, {12, -1.1f}, {13, 0}, {20, 0}},
         Water{7.1f, 12.9f, TileGroundY - 1.1f},
         false,
         false,
         {},
         {{"Reeds", {6.6f, TileGroundY}, "Buildings"}, {"Bush", {15, TileGroundY}, "Buildings"}}},
        {"TileOlives",
         false,
         "GroundOlives",
         Flat,
         {},
         false,
         false,
         {{3, "TreeOlive", 1.1f}, {8, "TreeOlive", 1.0f}, {13, "TreeOlive", 1.1f}, {17.5f, "TreeOlive", 0.9f}},
         {}},
        {"TileTown",
         false,
         "GroundTown",
         Flat,
         {},
         false,
         false,
         {},
         {{"HousesVillage", {5, TileGroundY}, "Buildings"}, {"HousesTown", {14.5f, TileGroundY}, "Buildings"}}},
        {"TileBeach",
         false,
         "GroundBeach",
         Flat,
         {},
         false,
         false,
         {},
         {{"Palm", {5, TileGroundY}, "Buildings"}, {"Parasols", {12, TileGroundY}, "Buildings"}}},
        {"TileShore",
         false,
         "GroundShore",
         Flat,
         {},
         false,
         true,
         {},
         {{"Lighthouse", {10, TileGroundY}, "Buildings"}}},
        {"TileSea",
         false,
         "GroundSea",
         {{0, TileSeabedY - TileGroundY}, {TileWidth, TileSeabedY - TileGroundY}},
         Water{0, TileWidth, TileSeabedY},
         true,
         false,
         {},
         {}},
        {"TileDesert",
         false,
         "GroundDesert",
         Flat,
         {},
         false,
         false,
         {},
         {{"Cactus", {4, TileGroundY}, "Buildings"}, {"DesertRocks", {13, TileGroundY}, "Buildings"}}},
        {"TilePlains",
         false,
         "GroundPlains",
         Flat,
         {},
         false,
         false,
         {},
         {{"Fence", {2, TileGroundY}, "Buildings"}, {"Windmill", {13, TileGroundY}, "Buildings"}}},
        {"TileSierra_1", false, "GroundSierra1", SierraRise, {}, false, false, {}, {}},
        {"TileSierra_2",
         false,
         "GroundSierra2",
         {{0, 8.4f},
          {3, 10.6f},
          {6, 13.8f},
          {8.5f, 16.6f},
          {10, 17.2f},
          {11.5f, 16.4f},
          {14, 13.6f},
          {17, 10.5f},
          {20, 8.4f}},
         {},
         false,
         false,
         {},
         {}},
        {"TileSierra_3", false, "GroundSierra3", Mirrored(SierraRise), {}, false, false, {}, {}},
        {"AirportLargeTerminal",
         true,
         "GroundApron",
         Flat,
         {},
         false,
         false,
         {},
         {{"TerminalLarge", {4, TileGroundY}, "Buildings"}, {"TowerLarge", {17.5f, TileGroundY}, "Buildings"}},
         true},
        {"AirportLargeHangar",
         true,
         "GroundApron",
         Flat,
         {},
         false,
         false,
         {},
         {{"Hangar", {10, TileGroundY}, "Buildings"}}},
        {"AirportLargeRunway", true, "GroundRunway", Flat, {}, false, false, {}, {}},
        {"AirportMediumTerminal",
         true,
         "GroundApron",
         Flat,
         {},
         false,
         false,
         {},
         {{"TerminalMedium", {5, TileGroundY}, "Buildings"}, {"TowerLarge", {17, TileGroundY}, "Buildings"}},
         true},
        {"AirportMediumRunway", true, "GroundRunway", Flat, {}, false, false, {}, {}},
        {"AirportSmallTerminal",
         true,
         "GroundApron",
         Flat,
         {},
         false,
         false,
         {},
         {{"TerminalSmall", {6, TileGroundY}, "Buildings"}, {"TowerSmall", {16.5f, TileGroundY}, "Buildings"}},
         true},
        {"AirportSmallRunway", true, "GroundRunwaySmall", Flat, {}, false, false, {}, {}},
        {"runwayOverrun", true, "GroundOverrun", Flat, {}, false, false, {}, {}},
    };
    return table;
}

// A missing drawing is logged and comes back as null, so code that reads its bounds has to check
// first, as AddWater does.
std::shared_ptr<const Engine::VectorSprite> Drawing(const char* name) {
    auto sprite = Engine::VectorSpriteRegistry::Shared().Find(name);
    if (!sprite) {
        Engine::Log::Warning(std::string("no terrain drawing named \"") + name + "\"");
    }
    return sprite;
}

// Creates a child at a position in the root's own units. The layer is a parameter because water
// parts differ from the tile they belong to.
Engine::Ref<SceneObject> Part(const char* name, SceneObject& root, Vec2 at, int layer) {
    auto part = SceneObject::Create(name, Engine::Ref<SceneObject>(&root));
    part->SetLocalPosition(at);
    part->SetLayer(layer);
    return part;
}

// The renderer is added even when the drawing is missing, so the returned reference is usable but
// its sprite may be null.
Engine::Ref<Engine::SpriteRenderer> Draw(SceneObject& object, const char* sprite, const char* layer, int order = 0) {
    auto renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(Drawing(sprite));
    renderer->SetSortingLayerName(layer);
    renderer->SetSortingOrder(order);
    return renderer;
}

/// The ground's height above the ground line at x along a profile.
float HeightAt(const std::vector<Vec2>& profile, float x) {
    // Takes the first segment whose right end reaches x and interpolates along it. On TileHills, x
    // 8.6 falls between (6, 1.5) and (9, 2.6), and 1.5 + 1.1 * 2.6 / 3 gives about 2.45.
    for (std::size_t i = 1; i < profile.size(); ++i) {
        if (x <= profile[i].x) {
            const Vec2 a = profile[i - 1], b = profile[i];
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
    }
    // Past the last point the ground stays level at that point's height. The profile must not be
    // empty, since back() needs an element.
    return profile.back().y;
}

void AddGround(const TileSpec& spec, SceneObject& root) {
    if (spec.airport) {
        // One slab on the root itself, so each airport's tiles merge into one runway.
        auto slab = root.AddComponent<Engine::BoxCollider>();
        // Reaches from 1 below the seabed up to the ground line: 0.6 - (-3) gives a height of 3.6,
        // and the centre at y -1.2 puts the top at 0.6 and the bottom at -3.
        slab->SetSize({TileWidth, TileGroundY - (TileSeabedY - 1)});
        slab->SetOffset({TileWidth / 2, (TileGroundY + TileSeabedY - 1) / 2});
        return;
    }
    std::vector<Vec2> chain;
    // The chain runs from left to right, so the left wall's foot goes in before the profile and
    // the right wall's foot after it. TileShore gets (0, -3), (0, 0.6), (20, 0.6), (20, -3).
    if (spec.cliffs) {
        chain.push_back({0, TileSeabedY - 1});
    }
    for (Vec2 point : spec.profile) {
        chain.push_back({point.x, TileGroundY + point.y});
    }
    if (spec.cliffs) {
        chain.push_back({TileWidth, TileSeabedY - 1});
    }
    root.AddComponent<Engine::EdgeCollider>()->SetPoints(std::move(chain));
}

void AddWater(const TileSpec& spec, SceneObject& root) {
    const int water = Engine::Layers::NameToLayer("Water");
    // Water and waves are separate choices: the lake and the river have a trigger but no moving
    // crests, while the sea has both.
    if (spec.water) {
        auto body = Part("Water", root, {}, water);
        auto trigger = body->AddComponent<Engine::BoxCollider>();
        trigger->SetTrigger(true);
        // The top is the sea's surface for lakes and rivers too, at about 0.48, a little under the
        // ground line at 0.6. For the lake, with its bottom at -0.9, the trigger is 12.8 wide and
        // about 1.38 high, centred on x 10.
        const float top = TileSeaSurfaceY;
        trigger->SetSize({spec.water->toX - spec.water->fromX, top - spec.water->bottomY});
        trigger->SetOffset({(spec.water->fromX + spec.water->toX) / 2, (top + spec.water->bottomY) / 2});
    }
    if (spec.waves) {
        auto crests = Part("Waves", root, {0, TileSeaSurfaceY}, water);
        // Over the sea drawn with the ground, so the crests show.
        auto renderer = Draw(*crests, "SeaWaves", "Default", 1);
        // The wave mover in the terrain builder's template is given this same material. A separate
        // one here would cut the crests off from what the mover changes.
        renderer->SetSharedMaterial(WaterMaterial());
        renderer->SetDrawMode(Engine::SpriteDrawMode::Tiled);
        // The position from Part is replaced once the bounds are known: shifting by -box.min.x
        // puts the drawing's left edge on the tile's, and the tiled width then spans the whole
        // tile. Without a drawing the first position stays.
        if (renderer->GetSprite()) {
            const Engine::Rect box = renderer->GetSprite()->Bounds();
            crests->SetLocalPosition({-box.min.x, TileSeaSurfaceY});
            renderer->SetTiledSize({TileWidth, box.max.y - box.min.y});
        }
    }
}

void AddTrees(const TileSpec& spec, SceneObject& root) {
    for (const Tree& tree : spec.trees) {
        // The foot of the tree rests on the profile: at x 8.6 on TileHills that is 0.6 + 2.45,
        // about 3.05.
        auto object = Part("Tree", root, {tree.x, TileGroundY + HeightAt(spec.profile, tree.x)}, root.GetLayer());
        auto renderer = object->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSortingLayerName("Buildings");
        renderer->SetSortingOrder(1);
        // The renderer gets no sprite here; the drawing's name goes to the atlas component
        // instead.
        auto atlas = object->AddComponent<Source::SpriteAtlasTrees>();
        atlas->treeName = tree.kind;
        auto trunk = object->AddComponent<Engine::CapsuleCollider>();
        // The collider is centred on its offset, so half the height as offset makes it stand on
        // the tree's foot instead of reaching below the ground.
        trunk->SetSize({0.5f, tree.height});
        trunk->SetOffset({0, tree.height / 2});
        object->AddComponent<Source::TreeColliderHandler>();
    }
}

void AddSign(SceneObject& root) {
    // The fixed x of 11.5 falls between terminal and tower on the three tiles with a sign, whose
    // buildings are placed at 4 and 17.5, 5 and 17, and 6 and 16.5.
    auto sign = Part("Sign", root, {11.5f, TileGroundY}, root.GetLayer());
    Draw(*sign, "AirportSign", "Buildings", 2);
    // A child of the sign, so 2.35 counts from the sign's foot. Its order of 3 keeps the lettering
    // in front of the board's 2, and the text itself is not set here.
    auto label = Part("City Name", *sign, {0, 2.35f}, root.GetLayer());
    auto text = label->AddComponent<Engine::TextRenderer>();
    text->face = Engine::FontFace::SansBold;
    text->size = 0.62f;
    text->color = Engine::Color::FromRgb(0xFFFFFF);
    text->SetSortingLayerName("Buildings");
    text->SetSortingOrder(3);
}

void BuildTile(const TileSpec& spec, SceneObject& root) {
    root.SetTag("Terrain");
    // Has to come before the parts are added, because they read the root's layer when they are
    // created.
    root.SetLayer(Engine::Layers::NameToLayer(spec.airport ? "Airport" : "Terrain"));
    AddGround(spec, root);
    auto ground = Part("Ground", root, {}, root.GetLayer());
    Draw(*ground, spec.groundSprite, "Ground");
    for (const Decor& decor : spec.decor) {
        // The drawing's name doubles as the name of the object that shows it.
        Draw(*Part(decor.sprite, root, decor.at, root.GetLayer()), decor.sprite, decor.layer);
    }
    AddWater(spec, root);
    AddTrees(spec, root);
    if (spec.sign) {
        AddSign(root);
    }
}

} // namespace

const std::shared_ptr<Engine::Material>& WaterMaterial() {
    static const auto water = std::make_shared<Engine::Material>("Water");
    return water;
}

std::vector<std::string> TerrainTileNames() {
    std::vector<std::string> names;
    for (const TileSpec& spec : Table()) {
        names.emplace_back(spec.name);
    }
    return names;
}

void RegisterTerrainTileTemplates() {
    for (const TileSpec& spec : Table()) {
        // Capturing the row by reference works because the table is static; the callback runs long
        // after this loop, when a row held in a local variable would be gone.
        Engine::TemplateLibrary::Register(
            Engine::Template(spec.name, [&spec](SceneObject& root) { BuildTile(spec, root); }));
    }
    Engine::TemplateLibrary::Register(Engine::Template(TerrainBuilderTemplate, [](SceneObject& root) {
        auto builder = root.AddComponent<Source::TerrainBuilder>();
        builder->terrainsParent = SceneObject::Create("Terrains", Engine::Ref<SceneObject>(&root));
        // Hands over the very material AddWater puts on the crests, so one mover reaches the waves
        // of all sea tiles at once.
        root.AddComponent<Source::wavesMover>()->waterTemplate = WaterMaterial();
    }));
}

} // namespace Content::Templates
