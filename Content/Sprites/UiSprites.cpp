#include "Content/Sprites/UiSprites.h"

#include "Engine/Render/Paint.h"
#include "Engine/Render/Path.h"
#include "Engine/Render/Shapes.h"
#include "Engine/Ui/UiIcons.h"
#include "Engine/Ui/UiLook.h"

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

std::vector<PathPoint> Ring(Vec2 center, Vec2 radii, int count) {
    std::vector<PathPoint> points;
    for (int i = 0; i < count; ++i) {
        float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        points.push_back({center + Vec2{std::cos(angle) * radii.x, std::sin(angle) * radii.y}});
    }
    return points;
}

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
            float x = -46 + 92.0f * static_cast<float>(i) / 24;
            points.push_back({{x, y + 10 * std::sin(x / 46 * 2 * std::numbers::pi_v<float>)}});
        }
        shapes.push_back(Stroke(std::move(points), 9));
    }
    return shapes;
}

std::vector<VectorShape> Peak() {
    return {Fill({{{-48, -34}, 3}, {{-14, 30}, 4}, {{4, -4}}, {{20, 16}, 4}, {{48, -34}, 3}}),
            Fill({{{-22, 15}}, {{-14, 30}, 3}, {{-6, 15}}}, Color::FromRgb(0xFFFFFF, 0.55f))};
}

std::vector<VectorShape> Compass() {
    return {Stroke(Ring({}, {44, 44}, 48), 7, true), Fill({{{0, 36}, 2}, {{10, 0}}, {{0, -36}, 2}, {{-10, 0}}}),
            Disc({}, 6, Color::FromRgb(0xFFFFFF, 0.6f))};
}

/// A currency's coin in its colour with a glyph of its own.
std::vector<VectorShape> CurrencyCoin(Color color, std::vector<VectorShape> glyph) {
    std::vector<VectorShape> shapes{Disc({0, -4}, 48, Engine::UiLook::Darker(color)), Disc({}, 48, color)};
    shapes.insert(shapes.end(), glyph.begin(), glyph.end());
    return shapes;
}

std::vector<VectorShape> Copy(Engine::UiIcon icon) {
    return Engine::UiIcons::Get(icon)->Shapes();
}

} // namespace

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

} // namespace Content::Sprites
