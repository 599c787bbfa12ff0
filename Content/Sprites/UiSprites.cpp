/*
 * Draws icons in code, as lists of vector shapes, and adds them to a sprite registry by name.
 * Small helpers make one shape each, such as a fill, disc or stroke. Picture functions combine
 * them around the origin with y pointing up, and the two Add functions at the end register the
 * results. The order within a list matters, because later shapes are painted over earlier ones.
 */
#include "Content/Sprites/UiSprites.h"

#include "Engine/Render/Paint.h"
#include "Engine/Render/Path.h"
#include "Engine/Render/Shapes.h"
#include "Engine/Ui/UiIcons.h"
#include "Engine/Ui/UiLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Content::Sprites {

namespace {

using Engine::Color;
using Engine::PathPoint;
using Engine::Vec2;
using Engine::VectorShape;

constexpr Color White = Color::White();

VectorShape Fill(std::vector<PathPoint> outline, Color color = White) {
    return {Engine::FillShape{std::move(outline), Engine::Paint::Solid(color)}, {}};
}

VectorShape Disc(Vec2 center, float radius, Color color = White) {
    return {Engine::EllipseShape{center, {radius, radius}, Engine::Paint::Solid(color)}, {}};
}

VectorShape Stroke(std::vector<PathPoint> points, float width, bool closed = false) {
    return {Engine::StrokeShape{std::move(points), width, Engine::Paint::Solid(White), closed}, {}};
}

VectorShape Stroke(std::vector<PathPoint> points, float width, Color color) {
    return {Engine::StrokeShape{std::move(points), width, Engine::Paint::Solid(color), false}, {}};
}

// The points run from angle 0 to one step short of a full turn, 7.5° apart for a count of 48. The
// first point is not repeated, so a stroke along them has to be closed.
std::vector<PathPoint> Ring(Vec2 center, Vec2 radii, int count) {
    std::vector<PathPoint> points;
    for (int i = 0; i < count; ++i) {
        float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        points.push_back({center + Vec2{std::cos(angle) * radii.x, std::sin(angle) * radii.y}});
    }
    return points;
}

// Ten points 36° apart, starting straight up at 90°: even ones are the tips at `outer`, odd ones
// the notches at `inner`.
std::vector<PathPoint> StarPoints(float outer, float inner) {
    std::vector<PathPoint> points;
    for (int i = 0; i < 10; ++i) {
        float radius = i % 2 == 0 ? outer : inner;
        points.push_back({Vec2::Right().Rotated(90 + 36.0f * static_cast<float>(i)) * radius, 2.0f});
    }
    return points;
}

std::vector<VectorShape> Wing() {
    return {Fill({{{-46, -14}, 6}, {{34, 30}, 4}, {{48, 30}, 4}, {{8, -6}, 3}, {{10, -30}, 4}, {{-6, -30}, 4}})};
}

// The cross lines end just inside the outer ring: at height 22 a circle of radius 44 is about 38
// wide to each side, and the line stops at 36.
std::vector<VectorShape> Globe() {
    return {Stroke(Ring({}, {44, 44}, 48), 7, true), Stroke(Ring({}, {18, 44}, 36), 6, true),
            Stroke({{{-44, 0}}, {{44, 0}}}, 6), Stroke({{{-36, 22}}, {{36, 22}}}, 5),
            Stroke({{{-36, -22}}, {{36, -22}}}, 5)};
}

std::vector<VectorShape> StarGlyph() {
    return {Fill(StarPoints(50, 21))};
}

std::vector<VectorShape> Arrow() {
    return {Fill({{{-12, -44}, 4}, {{12, -44}, 4}, {{12, 4}}, {{34, 4}, 3}, {{0, 46}, 3}, {{-34, 4}, 3}, {{-12, 4}}})};
}

std::vector<VectorShape> Sun() {
    std::vector<VectorShape> shapes{Disc({}, 22)};
    for (int i = 0; i < 8; ++i) {
        // Eight rays 45° apart, each starting 10 units outside the disc of radius 22.
        Vec2 direction = Vec2::Right().Rotated(45.0f * static_cast<float>(i));
        shapes.push_back(Stroke({{direction * 32}, {direction * 46}}, 8));
    }
    return shapes;
}

std::vector<VectorShape> Wave() {
    std::vector<VectorShape> shapes;
    for (float y : {14.0f, -14.0f}) {
        std::vector<PathPoint> points;
        for (int i = 0; i <= 24; ++i) {
            // x runs from −46 to 46, which takes the sine through two full periods in 24 steps of
            // 30°, so the crests are hit exactly. Both lines share the phase and stay 28 apart.
            float x = -46 + 92.0f * static_cast<float>(i) / 24;
            points.push_back({{x, y + 10 * std::sin(x / 46 * 2 * std::numbers::pi_v<float>)}});
        }
        shapes.push_back(Stroke(std::move(points), 9));
    }
    return shapes;
}

std::vector<VectorShape> Peak() {
    // The lower corners of the second shape lie on the slopes of the first: at x −22 the left
    // slope is about 15 high, as is the right one at −6. Move the summit and these corners have to
    // follow.
    return {Fill({{{-48, -34}, 3}, {{-14, 30}, 4}, {{4, -4}}, {{20, 16}, 4}, {{48, -34}, 3}}),
            Fill({{{-22, 15}}, {{-14, 30}, 3}, {{-6, 15}}}, Color::FromRgb(0xFFFFFF, 0.55f))};
}

std::vector<VectorShape> Compass() {
    return {Stroke(Ring({}, {44, 44}, 48), 7, true), Fill({{{0, 36}, 2}, {{10, 0}}, {{0, -36}, 2}, {{-10, 0}}}),
            Disc({}, 6, Color::FromRgb(0xFFFFFF, 0.6f))};
}

/// A currency's coin in its colour with a glyph of its own.
std::vector<VectorShape> CurrencyCoin(Color color, std::vector<VectorShape> glyph) {
    // The darker disc comes first and sits 4 lower, so only a thin rim of it shows under the
    // coin's face. The glyph goes last, on top of both.
    std::vector<VectorShape> shapes{Disc({0, -4}, 48, Engine::UiLook::Darker(color)), Disc({}, 48, color)};
    shapes.insert(shapes.end(), glyph.begin(), glyph.end());
    return shapes;
}

// Returns a copy, which leaves the UI's own icon untouched. The icon must be one that UiIcons has
// a drawing for.
std::vector<VectorShape> Copy(Engine::UiIcon icon) {
    return Engine::UiIcons::Get(icon)->Shapes();
}

// The pre-flight card's pictures, in colour for a white panel.

using Shapes = std::vector<VectorShape>;

const Color SunYellow = Color::FromRgb(0xFFC83D);
const Color SunRim = Color::FromRgb(0xF5A623);
const Color MoonPale = Color::FromRgb(0xC9D3E6);
const Color CloudLight = Color::FromRgb(0xC5CFDD);
const Color CloudDark = Color::FromRgb(0x8A97AB);
const Color RainBlue = Color::FromRgb(0x2E7DF6);
const Color SnowBlue = Color::FromRgb(0x9CC9F5);
const Color WindGrey = Color::FromRgb(0x7D8BA1);

// `more` ends up in front of what `to` already holds. The two must be different lists, as a vector
// cannot insert a range of itself.
void Append(Shapes& to, const Shapes& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Lengths and stroke width shrink together: at scale 0.7 the rays run from 21 to 30.8 with width
// 5.6, around a disc of radius 16.8.
Shapes SunAt(Vec2 center, float scale) {
    Shapes shapes;
    for (int i = 0; i < 8; ++i) {
        const Vec2 direction = Vec2::Right().Rotated(45.0f * static_cast<float>(i));
        shapes.push_back(
            Stroke({{center + direction * (30 * scale)}, {center + direction * (44 * scale)}}, 8 * scale, SunRim));
    }
    shapes.push_back(Disc(center, 24 * scale, SunYellow));
    return shapes;
}

Shapes Moon() {
    // A crescent opening to the right: the left half of a disc less a flatter arc.
    std::vector<PathPoint> outline;
    // The outer arc goes from the top (0, 42) through (−42, 0) to the bottom (0, −42).
    constexpr float R = 42;
    for (int i = 0; i <= 24; ++i) {
        const float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 24);
        outline.push_back({{R * std::cos(a), R * std::sin(a)}});
    }
    // The inner arc goes back up, reaching x −12.6 at mid-height, which leaves the crescent 29.4
    // thick there. It skips i 0 and 24 because the outer arc already holds both horns.
    for (int i = 1; i < 24; ++i) {
        const float a = std::numbers::pi_v<float> * (1.5f - static_cast<float>(i) / 24);
        outline.push_back({{-0.3f * R * std::cos(a - std::numbers::pi_v<float>), R * std::sin(a)}});
    }
    return {Fill(std::move(outline), MoonPale), Disc({-24, 10}, 5, Color::FromRgb(0xAEBBD3)),
            Disc({-30, -14}, 4, Color::FromRgb(0xAEBBD3))};
}

/// A rounded cloud of three puffs on a flat base, about 80 wide around `center`.
Shapes CloudAt(Vec2 center, float scale, Color color) {
    // The base spans x −38 to 42 and starts at y −20, matching the outer edges and the lowest
    // points of the side puffs, so nothing sticks out below it.
    return {Disc(center + Vec2{-20, -2} * scale, 18 * scale, color),
            Disc(center + Vec2{4, 8} * scale, 24 * scale, color),
            Disc(center + Vec2{26, -4} * scale, 16 * scale, color),
            Fill({{center + Vec2{-38, -20} * scale, 12 * scale},
                  {center + Vec2{42, -20} * scale, 12 * scale},
                  {center + Vec2{42, 0} * scale},
                  {center + Vec2{-38, 0} * scale}},
                 color)};
}

Shapes Drops(int count, float length, Color color) {
    Shapes shapes;
    for (int i = 0; i < count; ++i) {
        // Spreads the drops evenly from −24 to 24: three fall at −24, 0 and 24. The max keeps a
        // single drop from dividing by zero and puts it at −24.
        const float x = -24 + 48.0f * static_cast<float>(i) / static_cast<float>(std::max(count - 1, 1));
        shapes.push_back(Stroke({{{x + 4, -24}}, {{x - 4, -24 - length}}}, 6, color));
    }
    return shapes;
}

Shapes Flakes(int count) {
    Shapes shapes;
    for (int i = 0; i < count; ++i) {
        const float x = -26 + 52.0f * static_cast<float>(i) / static_cast<float>(std::max(count - 1, 1));
        // Neighbouring flakes alternate between two rows, 12 apart.
        shapes.push_back(Disc({x, i % 2 == 0 ? -32.0f : -44.0f}, 6, SnowBlue));
    }
    return shapes;
}

Shapes Gusts(float top, int count) {
    Shapes shapes;
    for (int i = 0; i < count; ++i) {
        // Each gust lies 18 below the one before, and every second one is shorter. The last two
        // points curl the end back upwards.
        const float y = top - 18.0f * static_cast<float>(i);
        const float end = i % 2 == 0 ? 34.0f : 20.0f;
        shapes.push_back(Stroke({{{-44, y}}, {{end, y}, 6}, {{end + 8, y + 10}, 6}, {{end, y + 16}}}, 6, WindGrey));
    }
    return shapes;
}

Shapes Clear() {
    return SunAt({}, 1);
}

Shapes Breeze() {
    Shapes shapes = SunAt({-14, 14}, 0.7f);
    Append(shapes, Gusts(-18, 2));
    return shapes;
}

Shapes Cloudy() {
    Shapes shapes = SunAt({16, 18}, 0.7f);
    Append(shapes, CloudAt({-6, -8}, 1, CloudLight));
    return shapes;
}

Shapes Overcast() {
    // The dark cloud goes in first, so the light one covers part of it.
    Shapes shapes = CloudAt({14, 12}, 0.8f, CloudDark);
    Append(shapes, CloudAt({-6, -8}, 1, CloudLight));
    return shapes;
}

Shapes Drizzle() {
    Shapes shapes = CloudAt({0, 14}, 1, CloudLight);
    Append(shapes, Drops(3, 10, RainBlue));
    return shapes;
}

Shapes Rain() {
    Shapes shapes = CloudAt({0, 14}, 1, CloudDark);
    Append(shapes, Drops(4, 20, RainBlue));
    return shapes;
}

Shapes Storm() {
    Shapes shapes = CloudAt({0, 16}, 1, CloudDark);
    // The bolt starts at −6, just under the cloud, whose base lies at 16 − 20 = −4.
    shapes.push_back(Fill({{{6, -6}}, {{-12, -28}}, {{0, -28}}, {{-8, -50}}, {{16, -22}}, {{4, -22}}}, SunYellow));
    return shapes;
}

Shapes Snow() {
    Shapes shapes = CloudAt({0, 14}, 1, CloudLight);
    Append(shapes, Flakes(4));
    return shapes;
}

Shapes Blizzard() {
    Shapes shapes = CloudAt({0, 18}, 1, CloudDark);
    Append(shapes, Flakes(5));
    // The wind line fits between the cloud's base at −2 and the top of the highest flakes at −26.
    shapes.push_back(Stroke({{{-44, -20}}, {{40, -20}}}, 5, WindGrey));
    return shapes;
}

Shapes Fog() {
    Shapes shapes = CloudAt({0, 18}, 0.9f, CloudLight);
    for (int i = 0; i < 3; ++i) {
        const float y = -8 - 14.0f * static_cast<float>(i);
        // Three bars at −8, −22 and −36; the middle one starts 8 further right.
        shapes.push_back(Stroke({{{-40 + 8.0f * static_cast<float>(i % 2), y}}, {{40, y}}}, 7, CloudDark));
    }
    return shapes;
}

Shapes Wind() {
    return Gusts(22, 3);
}

/// A phone turning a quarter round: the orientation control's glyph, white for a tinted button.
Shapes Rotate() {
    const Color white = Color::White();
    Shapes shapes{Stroke({{{-20, -34}, 8}, {{20, -34}, 8}, {{20, 34}, 8}, {{-20, 34}, 8}}, 7, true),
                  Disc({0, -24}, 4, white)};
    std::vector<PathPoint> arc;
    for (int i = 0; i <= 12; ++i) {
        // The arc sweeps from 27° to 108° at radius 44, over the phone's upper right corner and
        // past its top.
        const float a = std::numbers::pi_v<float> * (0.15f + 0.45f * static_cast<float>(i) / 12);
        arc.push_back({{44 * std::cos(a), 44 * std::sin(a)}});
    }
    // `arc` is copied here, not moved, because its last point is still needed to place the arrow
    // head.
    shapes.push_back(Stroke(arc, 6, white));
    const Vec2 tip = arc.back().position;
    shapes.push_back(Fill({{tip + Vec2{-10, 8}}, {tip + Vec2{6, 10}}, {tip + Vec2{-2, -8}}}, white));
    return shapes;
}

} // namespace

// The names are the keys by which the drawings are looked up, so renaming one means changing its
// users too.
void AddUiSprites(Engine::VectorSpriteRegistry& registry) {
    registry.Add({"IconCash", Copy(Engine::UiIcon::Coin)});
    registry.Add({"IconTokens", Copy(Engine::UiIcon::Token)});
    registry.Add({"IconSeasonal", CurrencyCoin(Engine::UiLook::Positive, {Fill(StarPoints(30, 13))})});
    registry.Add({"IconCollectionPower",
                  CurrencyCoin(Engine::UiLook::Primary,
                               {Fill({{{6, 34}}, {{-18, -4}}, {{0, -4}}, {{-6, -34}}, {{18, 4}}, {{0, 4}}})})});
    registry.Add({"AirlineIconWing", Wing()});
    registry.Add({"AirlineIconGlobe", Globe()});
    registry.Add({"AirlineIconStar", StarGlyph()});
    registry.Add({"AirlineIconArrow", Arrow()});
    registry.Add({"AirlineIconSun", Sun()});
    registry.Add({"AirlineIconWave", Wave()});
    registry.Add({"AirlineIconPeak", Peak()});
    registry.Add({"AirlineIconCompass", Compass()});
}

// UiSun and WeatherClear share one drawing, so a change to Clear alters both. The orientation
// control's icon is registered here too, not in AddUiSprites.
void AddWeatherSprites(Engine::VectorSpriteRegistry& registry) {
    registry.Add({"UiSun", Clear()});
    registry.Add({"UiMoon", Moon()});
    registry.Add({"WeatherClear", Clear()});
    registry.Add({"WeatherBreeze", Breeze()});
    registry.Add({"WeatherCloudy", Cloudy()});
    registry.Add({"WeatherOvercast", Overcast()});
    registry.Add({"WeatherDrizzle", Drizzle()});
    registry.Add({"WeatherRain", Rain()});
    registry.Add({"WeatherStorm", Storm()});
    registry.Add({"WeatherSnow", Snow()});
    registry.Add({"WeatherBlizzard", Blizzard()});
    registry.Add({"WeatherFog", Fog()});
    registry.Add({"WeatherWind", Wind()});
    registry.Add({"IconRotate", Rotate()});
}

} // namespace Content::Sprites
