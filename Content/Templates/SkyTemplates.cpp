/*
 * Draws the sky's sprites in code and registers one template for each name in SkyTemplates. The
 * name is the only input to a sky: LookOf reads night, storm and visible sun or moon from it, and
 * the gradient and the two cloud bands are found in the sprite registry under it. BuildSky then
 * puts the layers together, from the gradient at the back to the near band, with airliners and
 * wind particles. RegisterSkyTemplates has to run before a sky is built or AddWeatherLayers is
 * called, since both look their sprites up by name. AddWeatherLayers is separate from the skies:
 * it fits rain, snow and wind streaks to an object that already has a WeatherController.
 */
#include "Content/Templates/SkyTemplates.h"

#include "Content/Scenes/PlaceSprite.h"
#include "Engine/Core/AnimationCurve.h"
#include "Engine/Render/Paint.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Environment/MoonPhaseController.h"
#include "Source/Environment/PlanetFollower.h"
#include "Source/Environment/PrecipitationScroller.h"
#include "Source/Environment/Sky/Aircraft/AircraftSpawner.h"
#include "Source/Environment/Sky/SkyGradientController.h"
#include "Source/Environment/Sky/SkyHorizontalScroller.h"
#include "Source/Environment/Sky/Skybox.h"
#include "Source/Environment/Sky/WindParticleController.h"
#include "Source/Environment/WeatherController.h"
#include "Source/Environment/WindScroller.h"

#include <cmath>
#include <fmt/format.h>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace Content::Templates {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::VectorShape;
namespace Sky = Source::Environment::Sky;

// Wider than the longest strip (196 tiles of 83 m from 838 m left of the origin) and from below the sea to
// above the highest flight.
constexpr Vec2 SkyCentre{7800, 250};
// Around the centre this covers x from -1200 to 16800 and y from -150 to 650. The longest strip
// ends at 196 × 83 - 838 = 15430, which leaves 1370 m to spare on the right and 362 m on the left.
constexpr Vec2 SkySize{18000, 800};

// Far layers behind everything else on the sky's sorting layer, the gradient furthest back.
constexpr int GradientOrder = -100;
constexpr int StarsOrder = -90;
constexpr int PlanetOrder = -80;
constexpr int FarBandOrder = -70;
// Between the two bands, so that airliners pass in front of the far clouds and behind the near
// ones.
constexpr int AirlinerOrder = -65;
constexpr int NearBandOrder = -60;

// MoonPhase also takes phase 4 as the full moon, half of this count. Another count needs that
// function changed as well.
constexpr int MoonPhases = 8;
// The pattern under which the phases are both registered and looked up: phase 4 is
// "SkyMoonPhase4". As a plain pointer it cannot be checked by fmt at compile time, hence
// fmt::runtime at each use.
constexpr const char* MoonPhaseSprite = "SkyMoonPhase{}";

VectorShape Disc(Vec2 centre, float radius, Color color) {
    return {Engine::EllipseShape{centre, {radius, radius}, Engine::Paint::Solid(color)}, {}};
}

VectorShape Ellipse(Vec2 centre, Vec2 radii, Color color) {
    return {Engine::EllipseShape{centre, radii, Engine::Paint::Solid(color)}, {}};
}

/// A fixed scatter, the same every run: the n-th of `count` points in a `size` box.
Vec2 Scatter(int n, Vec2 size) {
    const float golden = 0.618034f;
    // Takes the fractional part of a multiple of n, which sets neighbouring n far apart without a
    // random generator. In a 40 by 24 box, n = 0 gives (5.2, 8.9) and n = 1 gives (29.9, 3.0). A
    // point depends on n and the box alone, so raising a caller's count leaves the earlier points
    // where they are.
    const float u = std::fmod(static_cast<float>(n) * golden + 0.13f, 1.0f);
    const float v = std::fmod(static_cast<float>(n) * 0.754877f + 0.37f, 1.0f);
    return {u * size.x, v * size.y};
}

/// Distant cloud banks: soft lumps along a repeat `width` wide, no taller than `height`.
Engine::VectorSprite Band(std::string name, float width, float height, Color color, int lumps) {
    std::vector<VectorShape> shapes;
    for (int i = 0; i < lumps; ++i) {
        // Centres each lump in its share of the width. With a width of 120 and 5 lumps they sit at
        // 12, 36, 60, 84 and 108, each 10.8 to either side, which leaves gaps of 2.4 both between
        // lumps and across the seam of two repeats.
        const float x = (static_cast<float>(i) + 0.5f) * width / static_cast<float>(lumps);
        // The radius runs from 0.2 to 0.5 of the height, so a lump's full height never passes
        // `height`. Placing the centre at r stands all lumps on y = 0.
        const float r = height * (0.35f + 0.15f * std::sin(static_cast<float>(i) * 2.1f));
        shapes.push_back(Ellipse({x, r}, {width / static_cast<float>(lumps) * 0.45f, r}, color));
    }
    // The repeat's box spans the whole width, so that the lumps tile evenly.
    shapes.push_back(Disc({0, 0}, 0.001f, color.WithAlpha(0)));
    shapes.push_back(Disc({width, 0}, 0.001f, color.WithAlpha(0)));
    return {std::move(name), std::move(shapes)};
}

Engine::VectorSprite Stars() {
    constexpr Vec2 Tile{40, 24};
    std::vector<VectorShape> shapes;
    for (int i = 0; i < 14; ++i) {
        // Radii step through 0.10 to 0.22 in a cycle of 5, opacities through 0.55 to 0.91 in a
        // cycle of 13. The unequal cycles keep size and brightness from rising and falling
        // together.
        const float radius = 0.1f + 0.03f * static_cast<float>(i % 5);
        shapes.push_back(
            Disc(Scatter(i, Tile), radius, Color::White().WithAlpha(0.55f + 0.03f * static_cast<float>(i % 13))));
    }
    // Two invisible dots in opposite corners stretch the drawing's bounds to the full tile.
    // Without them the bounds would end at the outermost stars, and the repeats would sit too
    // close together.
    shapes.push_back(Disc({0, 0}, 0.001f, Color::White().WithAlpha(0)));
    shapes.push_back(Disc(Tile, 0.001f, Color::White().WithAlpha(0)));
    return {"SkyStars", std::move(shapes)};
}

Engine::VectorSprite Sun() {
    // The shapes are drawn in list order: the faint halo first, the bright core over it.
    return {"SkySun", {Disc({}, 6, Color::FromRgb(0xFFF7D6, 0.3f)), Disc({}, 3.5f, Color::FromRgb(0xFFF4C2))}};
}

/// The moon's phases, new first: the lit disc with the night's shadow slid across it.
Engine::VectorSprite MoonPhase(int phase) {
    constexpr float Radius = 2.4f;
    const Color lit = Color::FromRgb(0xF1F0E6);
    // Not quite opaque, so a new moon still shows as a faint disc.
    const Color shadow = Color::FromRgb(0x13284A, 0.93f);
    std::vector<VectorShape> shapes{Disc({}, Radius, lit)};
    // 0 new (covered), 4 full (uncovered); waxing lit from the right, waning from the left.
    const float shift = static_cast<float>(phase <= 4 ? -phase : MoonPhases - phase) * 0.5f * Radius;
    // The full moon needs the shadow left out, not just moved. Four steps shift it by 4.8, but its
    // radius of 2.448 would still cover a sliver of the 2.4 disc.
    if (phase != 4) {
        shapes.push_back(Disc({phase < 4 ? shift : -shift, 0}, Radius * 1.02f, shadow));
    }
    return {fmt::format(fmt::runtime(MoonPhaseSprite), phase), std::move(shapes)};
}

Engine::VectorSprite Airliner() {
    const Color body = Color::FromRgb(0x5C6B7A);
    return {"SkyAirliner",
            {Ellipse({0, 0}, {4.5f, 0.5f}, body),
             {Engine::FillShape{{{{-4.2f, 0.2f}}, {{-3.2f, 0.3f}}, {{-4.0f, 1.8f}}, {{-4.5f, 1.8f}}},
                                Engine::Paint::Solid(body)},
              {}},
             {Engine::FillShape{{{{0.6f, -0.1f}}, {{-1.2f, -0.1f}}, {{-2.2f, -1.3f}}, {{-1.6f, -1.3f}}},
                                Engine::Paint::Solid(body)},
              {}}}};
}

/// Short light strokes for rain, a touch slanted; small flakes for snow; thin long streaks for the wind.
Engine::VectorSprite Strokes(std::string name, Vec2 tile, int count, Vec2 stroke, float width, Color color) {
    std::vector<VectorShape> shapes;
    for (int i = 0; i < count; ++i) {
        const Vec2 at = Scatter(i, tile);
        shapes.push_back({Engine::StrokeShape{{{at}, {at + stroke}}, width, Engine::Paint::Solid(color), false}, {}});
    }
    shapes.push_back(Disc({0, 0}, 0.001f, color.WithAlpha(0)));
    shapes.push_back(Disc(tile, 0.001f, color.WithAlpha(0)));
    return {std::move(name), std::move(shapes)};
}

// Registers the drawings that all skies share. The cloud bands depend on the sky's name and are
// added in RegisterSkyTemplates.
void AddSprites() {
    auto& sprites = Engine::VectorSpriteRegistry::Shared();
    sprites.Add(Stars());
    sprites.Add(Sun());
    for (int phase = 0; phase < MoonPhases; ++phase) {
        sprites.Add(MoonPhase(phase));
    }
    sprites.Add(Airliner());
    sprites.Add(Strokes("RainStrokes", {24, 24}, 16, {-0.35f, -1.7f}, 0.12f, Color::FromRgb(0xDCE8F4, 0.7f)));
    // A flake is a stroke wider (0.28) than it is long (about 0.22), so it reads as a dot and not
    // as a line.
    sprites.Add(Strokes("SnowFlakes", {16, 16}, 12, {0.12f, -0.18f}, 0.28f, Color::FromRgb(0xFFFFFF, 0.9f)));
    sprites.Add(Strokes("WindStreaks", {40, 30}, 7, {-7, 0}, 0.08f, Color::FromRgb(0xFFFFFF, 0.8f)));
}

/// What tells one sky from another beside its gradient: the sun, or the moon and the stars, show only through a
/// clear or a cloudy sky.
struct SkyLook {
    bool night = false;
    Color farBand;
    Color nearBand;
    // BandsOf leaves this at its default; LookOf sets the real value, so take a look from LookOf.
    bool showsPlanet = true;
};

// "Night" counts only at the end of the name, "Storm" anywhere in it. A name with neither gets the
// pale daytime bands, so a misspelt one shows up as fair weather and not as an error.
SkyLook BandsOf(std::string_view sky) {
    const bool night = sky.ends_with("Night");
    const bool storm = sky.find("Storm") != std::string_view::npos;
    if (night) {
        return {true, Color::FromRgb(storm ? 0x1B2433 : 0x2B3B57, 0.5f),
                Color::FromRgb(storm ? 0x222C3B : 0x33456A, 0.55f)};
    }
    if (storm) {
        return {false, Color::FromRgb(0x8E99A6, 0.3f), Color::FromRgb(0x9AA5B1, 0.35f)};
    }
    return {false, Color::FromRgb(0xFFFFFF, 0.3f), Color::FromRgb(0xF4F8FB, 0.4f)};
}

SkyLook LookOf(std::string_view sky) {
    SkyLook look = BandsOf(sky);
    // Decides about the stars too, as BuildSky adds them only where the moon shows.
    // "SkyClearNight" would get both; a night sky whose name starts with neither prefix gets none.
    look.showsPlanet = sky.starts_with("SkyClear") || sky.starts_with("SkyCloudy");
    return look;
}

// Puts the drawing on a child of its own, so that callers can shift it while something else moves
// the parent. They all share the "Sky" sorting layer, which is what makes the order constants
// above comparable.
Ref<Engine::SpriteRenderer> Drawing(SceneObject& parent, const std::string& name, const std::string& sprite,
                                    int order) {
    auto object = SceneObject::Create(name, Ref<SceneObject>(parent));
    auto renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(sprite));
    renderer->SetSortingLayerName("Sky");
    renderer->SetSortingOrder(order);
    return renderer;
}

/// A band across the screen, pinned `heightFromMiddle` (screen shares) under the middle, its repeats `span`
/// metres wide around the screen's centre.
Ref<Engine::SpriteRenderer> AddBand(SceneObject& sky, const std::string& name, const std::string& sprite, int order,
                                    float heightFromMiddle) {
    constexpr float Span = 600;
    auto holder = SceneObject::Create(name, Ref<SceneObject>(sky));
    auto pin = holder->AddComponent<Sky::DynamicHeightSkyElement>();
    pin->controlledTransform = holder;
    pin->anchorOffset = {0, heightFromMiddle};
    auto band = Drawing(*holder, "Drawing", sprite, order);
    band->SetDrawMode(Engine::SpriteDrawMode::Tiled);
    band->SetTiledSize({Span, 0});
    // The tiles run to the right from the drawing's origin, so moving it back by 300 covers -300
    // to 300 around the pin. The shift sits on the child because the pin controls the holder, and
    // a shift set there could be overwritten.
    band->GetSceneObject().SetLocalPosition({-Span / 2, 0});
    return band;
}

void AddPlanet(SceneObject& sky, bool night) {
    auto planet = SceneObject::Create(night ? "Moon" : "Sun", Ref<SceneObject>(sky));
    auto follower = planet->AddComponent<Source::Environment::PlanetFollower>();
    follower->positionOffset = night ? Vec2{-24, 12} : Vec2{26, 13};
    // The moon starts out full; the controller below receives the renderer and all eight drawings,
    // so it can change the phase.
    auto drawing =
        Drawing(*planet, "Drawing", night ? fmt::format(fmt::runtime(MoonPhaseSprite), 4) : "SkySun", PlanetOrder);
    if (night) {
        auto phases = planet->AddComponent<Source::Environment::MoonPhaseController>();
        phases->moonSpriteRenderer = drawing;
        // Added in order, so an index into the list is the phase itself: 0 new, 4 full.
        for (int phase = 0; phase < MoonPhases; ++phase) {
            phases->moonPhaseSprites.push_back(
                Engine::VectorSpriteRegistry::Shared().Find(fmt::format(fmt::runtime(MoonPhaseSprite), phase)));
        }
        phases->lunarMonthDuration = 28;
    }
}

void AddStars(SceneObject& sky) {
    auto holder = SceneObject::Create("Stars", Ref<SceneObject>(sky));
    auto pin = holder->AddComponent<Sky::DynamicHeightSkyElement>();
    pin->controlledTransform = holder;
    // Half a screen above the middle, which is the top edge.
    pin->anchorOffset = {0, 0.5f};
    auto stars = Drawing(*holder, "Drawing", "SkyStars", StarsOrder);
    stars->SetDrawMode(Engine::SpriteDrawMode::Tiled);
    // From the top of the screen down to about its middle at the widest zoom.
    stars->SetTiledSize({280, 72});
    // Centres the field and hangs it below the pin: 140 to either side and 72 down. Its 280 by 72
    // holds exactly 7 by 3 of the 40 by 24 star tiles, so no tile is cut off at the edge.
    stars->GetSceneObject().SetLocalPosition({-140, -72});
}

constexpr const char* AirlinerTemplate = "SkyAirlinerFar";

void BuildSkyAircraft(SceneObject& root) {
    auto aircraft = root.AddComponent<Sky::Aircraft::SkyAircraft>();
    aircraft->aircraftSprite = Drawing(root, "Drawing", "SkyAirliner", AirlinerOrder);
    // Over its lifetime an airliner covers 6 × 45 = 270 units. The opacity curve below runs over
    // shares of that lifetime, so the first fade to 0.3 takes 0.1 × 45 = 4.5 s.
    aircraft->movementSpeed = 6;
    aircraft->lifetime = 45;
    // Faint and distant: fades in, crosses at a third, fades out.
    aircraft->alphaOverLifetime = Engine::AnimationCurve({{0, 0}, {0.1f, 0.3f}, {0.5f, 0.4f}, {0.9f, 0.2f}, {1, 0}});
}

void AddAirliners(SceneObject& sky) {
    auto holder = SceneObject::Create("Background Aircraft", Ref<SceneObject>(sky));
    auto spawner = holder->AddComponent<Sky::Aircraft::AircraftSpawner>();
    spawner->controlledTransform = holder;
    spawner->anchor = Sky::ScreenAnchor::Right;
    spawner->anchorOffset = {0.05f, 0.15f};
    // Null if the airliner template is not registered. The pools are then still made and listed,
    // but have nothing to spawn from.
    const Engine::Template* airliner = Engine::TemplateLibrary::Find(AirlinerTemplate);
    // Low and high: the band the aircraft flies in sends them.
    for (const auto& [low, high] : {std::pair{0.0f, 150.0f}, std::pair{150.0f, 5000.0f}}) {
        // One pool for each height range. The ranges meet at 150 m, so there is no height between
        // them at which neither applies.
        auto poolObject = SceneObject::Create(fmt::format("Pool {:.0f}-{:.0f} m", low, high), holder);
        auto pool = poolObject->AddComponent<Sky::Aircraft::AircraftPool>();
        if (airliner != nullptr) {
            pool->poolingObject = Ovreline::Core::ActorTemplate<Sky::Aircraft::SkyAircraft>(*airliner);
        }
        // The airliners belong under the pinned holder, not under the pool's own object.
        pool->targetParent = holder;
        pool->poolSize = 3;
        Sky::Aircraft::SpawnHeightConfig band;
        band.minSpawnHeight = low;
        band.maxSpawnHeight = high;
        band.spawnIntervalMin = 12;
        band.spawnIntervalMax = 25;
        band.spawnRange = 12;
        band.direction = Sky::Aircraft::Go::Left;
        band.pool = pool;
        band.nextSpawn = 3;
        // The list stores a copy, so all fields have to be set before this line. The copy still
        // refers to the same pool.
        spawner->spawns.push_back(band);
    }
}

void AddWindParticles(SceneObject& sky) {
    auto holder = SceneObject::Create("Wind Particles", Ref<SceneObject>(sky));
    auto particles = holder->AddComponent<Engine::ParticleSystem>();
    particles->SetSortingLayerName("Weather");
    particles->lifetime = {0.5f, 0.8f};
    particles->spread = 2;
    particles->shapeRadius = 12;
    particles->startSize = 0.12f;
    particles->endSize = 0.12f;
    particles->startColor = Color::White().WithAlpha(0.45f);
    particles->endColor = Color::White().WithAlpha(0);
    // Nothing is emitted until the rate is raised; the controller below is given the system for
    // that.
    particles->emissionRate = 0;
    // With the longest lifetime of 0.8 s this cap is reached at 60 / 0.8 = 75 particles a second.
    // A higher rate may then add no more streaks.
    particles->SetMaxParticles(60);
    auto controller = holder->AddComponent<Sky::WindParticleController>();
    controller->controlledTransform = holder;
    controller->windEffects = particles;
    controller->anchorOffset = {30, 0};
}

void BuildSky(SceneObject& root, const std::string& name) {
    const SkyLook look = LookOf(name);
    root.AddComponent<Sky::Skybox>();
    // Finds the gradient under the sky's plain name; the bands further down add "FarBand" and
    // "NearBand" to it.
    auto gradient = Scenes::PlaceSprite(Engine::VectorSpriteRegistry::Shared(), name, "Sky", SkyCentre, SkySize,
                                        Ref<SceneObject>(root));
    gradient->SetSortingOrder(GradientOrder);
    root.AddComponent<Sky::SkyGradientController>()->skyboxSprite = gradient;
    if (look.showsPlanet) {
        if (look.night) {
            AddStars(root);
        }
        AddPlanet(root, look.night);
    }
    auto far = AddBand(root, "Far Band", name + "FarBand", FarBandOrder, -0.12f);
    // Both scrollers sit on the root, so a lookup by type there cannot tell them apart. What
    // separates them is the renderer each one is given.
    auto farScroller = root.AddComponent<Sky::SkyHorizontalScroller>();
    farScroller->spriteRenderer = far;
    auto near = AddBand(root, "Near Band", name + "NearBand", NearBandOrder, -0.28f);
    auto nearScroller = root.AddComponent<Sky::SkyHorizontalScroller>();
    nearScroller->spriteRenderer = near;
    // The near band's repeat is 90 m wide, so the speed set below comes to at most 0.08 × 90 = 7.2
    // m a second, or one repeat in 12.5 s.
    nearScroller->scrollRepeating = true;
    // A share of a repeat a second at the top air speed: the near band drifts, it does not race.
    nearScroller->maxScrollSpeed = 0.08f;
    AddAirliners(root);
    AddWindParticles(root);
}

// Builds one kind of precipitation and stores its scroller in `slot`, a reference to the
// controller's own field, so the assignment at the end is what connects the two.
void AddLayer(SceneObject& root, const char* name, const char* sprite,
              Ref<Source::Environment::PrecipitationScroller>& slot, Source::Data::Precipitation type) {
    auto layer = SceneObject::Create(name, Ref<SceneObject>(root));
    auto scroller = layer->AddComponent<Source::Environment::PrecipitationScroller>();
    scroller->precipitationType = type;
    auto strokes = SceneObject::Create("Strokes", layer)->AddComponent<Engine::SpriteRenderer>();
    strokes->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(sprite));
    strokes->SetSortingLayerName("Weather");
    strokes->SetDrawMode(Engine::SpriteDrawMode::Tiled);
    scroller->layer.renderer = strokes;
    // Starts switched off, and the strokes go with it as a child. Otherwise rain and snow would
    // both show from the start.
    layer->SetActive(false);
    slot = scroller;
}

} // namespace

void RegisterSkyTemplates() {
    AddSprites();
    auto& sprites = Engine::VectorSpriteRegistry::Shared();
    Engine::TemplateLibrary::Register(Engine::Template(AirlinerTemplate, BuildSkyAircraft));
    for (const char* name : SkyTemplates) {
        const SkyLook look = LookOf(name);
        // These names have to match the ones BuildSky puts together. The widths of 120 and 90
        // differ so that the two bands do not repeat in step.
        sprites.Add(Band(std::string(name) + "FarBand", 120, 6, look.farBand, 5));
        sprites.Add(Band(std::string(name) + "NearBand", 90, 5, look.nearBand, 4));
        // The build function keeps its own copy of the name, as it runs long after this loop has
        // moved on.
        Engine::TemplateLibrary::Register(
            Engine::Template(name, [sky = std::string(name)](SceneObject& root) { BuildSky(root, sky); }));
    }
}

void AddWeatherLayers(SceneObject& controllerRoot) {
    // Without a controller there is nothing to connect the layers to, so nothing is added. Call
    // this once per controller: a second call would add another set of layers and point the
    // controller at the new ones, leaving the first set behind.
    auto controller = controllerRoot.GetComponent<Source::Environment::WeatherController>();
    if (!controller) {
        return;
    }
    AddLayer(controllerRoot, "Rain", "RainStrokes", controller->rain, Source::Data::Precipitation::Rain);
    AddLayer(controllerRoot, "Snow", "SnowFlakes", controller->snow, Source::Data::Precipitation::Snow);
    auto wind = SceneObject::Create("Wind Streaks", Ref<SceneObject>(controllerRoot));
    auto scroller = wind->AddComponent<Source::Environment::WindScroller>();
    auto streaks = SceneObject::Create("Streaks", wind)->AddComponent<Engine::SpriteRenderer>();
    streaks->SetSprite(Engine::VectorSpriteRegistry::Shared().Find("WindStreaks"));
    streaks->SetSortingLayerName("Weather");
    streaks->SetDrawMode(Engine::SpriteDrawMode::Tiled);
    scroller->layer.renderer = streaks;
    // A straight line from (0, 0) to (1, 20): an input of 0.5 gives a speed of 10.
    scroller->windSpeedCurve = Engine::AnimationCurve::Linear(0, 0, 1, 20);
    controller->windStreaks = scroller;
}

} // namespace Content::Templates
