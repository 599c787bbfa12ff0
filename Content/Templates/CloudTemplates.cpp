#include "Content/Templates/CloudTemplates.h"

#include "Engine/Render/Paint.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Environment/Cloud.h"
#include "Source/Environment/CloudMaker.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Content::Templates {

namespace {

using Engine::Color;
using Engine::Vec2;
using Engine::VectorShape;

/// One cloud's size in metres and its lumps along the top: x as a share of the width from the left, radius as a
/// share of the height.
struct CloudLook {
    const char* name;
    Vec2 size;
    std::vector<Vec2> lumps;
};

const std::vector<CloudLook>& Looks() {
    static const std::vector<CloudLook> looks{
        {"CloudSmall", {60, 15}, {{0.22f, 0.42f}, {0.48f, 0.58f}, {0.75f, 0.40f}}},
        {"CloudMedium", {100, 22}, {{0.16f, 0.38f}, {0.36f, 0.55f}, {0.58f, 0.62f}, {0.82f, 0.40f}}},
        {"CloudLarge", {140, 26}, {{0.12f, 0.36f}, {0.30f, 0.52f}, {0.50f, 0.64f}, {0.70f, 0.50f}, {0.88f, 0.34f}}},
        {"CloudBank",
         {180, 30},
         {{0.10f, 0.34f}, {0.25f, 0.50f}, {0.42f, 0.60f}, {0.58f, 0.52f}, {0.74f, 0.62f}, {0.90f, 0.36f}}},
    };
    return looks;
}

/// A rounded white cluster: a flat base with round lumps on it, as one outline: lumps drawn over the base at the
/// cloud's opacity would show where they overlap, and each pixel would be filled as often as shapes cover it.
Engine::VectorSprite CloudSprite(const CloudLook& look) {
    const float w = look.size.x, h = look.size.y;
    const float baseTop = h * 0.42f;
    const float lowCorner = h * 0.2f, highCorner = h * 0.15f;
    struct Lump {
        Vec2 centre, radii;
    };
    std::vector<Lump> lumps;
    for (const Vec2& lump : look.lumps) {
        // Lumps stand on the base and never rise above the cloud's height.
        const float radius = lump.y * h;
        lumps.push_back({{lump.x * w, std::min(baseTop, h - radius)}, {radius * 1.25f, radius}});
    }
    // Every vertical line through the cloud crosses the base and any lump over it in one run: the outline is the
    // highest and the lowest of them along the width.
    auto corner = [](float r, float d) { return d < r ? r - std::sqrt(std::max(0.0f, r * r - (r - d) * (r - d))) : 0; };
    constexpr int Steps = 96;
    std::vector<Engine::PathPoint> top, bottom;
    for (int i = 0; i <= Steps; ++i) {
        const float x = w * static_cast<float>(i) / Steps;
        const float fromEdge = std::min(x, w - x);
        float high = baseTop - corner(highCorner, fromEdge);
        float low = corner(lowCorner, fromEdge);
        for (const Lump& lump : lumps) {
            const float across = (x - lump.centre.x) / lump.radii.x;
            if (std::fabs(across) < 1) {
                const float half = lump.radii.y * std::sqrt(1 - across * across);
                high = std::max(high, lump.centre.y + half);
                low = std::min(low, lump.centre.y - half);
            }
        }
        // Centred on the cloud's origin, so its trigger box is too.
        top.push_back({{x - w / 2, high - h / 2}});
        bottom.insert(bottom.begin(), {{x - w / 2, low - h / 2}});
    }
    top.insert(top.end(), bottom.begin(), bottom.end());
    return {look.name, {{Engine::FillShape{std::move(top), Engine::Paint::Solid(Color::White())}, {}}}};
}

void BuildCloud(Engine::SceneObject& root, const std::string& sprite) {
    root.SetLayer(Engine::Layers::NameToLayer("Clouds"));
    auto drawing = Engine::SceneObject::Create("Drawing", Engine::Ref<Engine::SceneObject>(root));
    drawing->SetLayer(root.GetLayer());
    auto renderer = drawing->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(sprite));
    renderer->SetColor(Color::White().WithAlpha(0.9f));
    renderer->SetSortingLayerName("Clouds");
    root.AddComponent<Source::Environment::Cloud>();
}

} // namespace

void RegisterCloudTemplates() {
    for (const CloudLook& look : Looks()) {
        Engine::VectorSpriteRegistry::Shared().Add(CloudSprite(look));
        Engine::TemplateLibrary::Register(Engine::Template(
            look.name, [sprite = std::string(look.name)](Engine::SceneObject& root) { BuildCloud(root, sprite); }));
    }
    Engine::TemplateLibrary::Register(Engine::Template("CloudMaker", [](Engine::SceneObject& root) {
        auto maker = root.AddComponent<Source::Environment::CloudMaker>();
        for (const char* name : CloudTemplates) {
            if (const Engine::Template* cloud = Engine::TemplateLibrary::Find(name)) {
                maker->clouds.emplace_back(*cloud);
            }
        }
    }));
}

} // namespace Content::Templates
