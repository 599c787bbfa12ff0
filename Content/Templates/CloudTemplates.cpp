#include "Content/Templates/CloudTemplates.h"

#include "Engine/Render/Paint.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Environment/Cloud.h"
#include "Source/Environment/CloudMaker.h"

#include <algorithm>
#include <string>
#include <variant>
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

/// A rounded white cluster: a flat base with round lumps on it, the base a touch shaded so that the lumps read.
Engine::VectorSprite CloudSprite(const CloudLook& look) {
    const float w = look.size.x, h = look.size.y;
    const float baseTop = h * 0.42f;
    std::vector<VectorShape> shapes;
    const Color shade = Color::FromRgb(0xEEF3F8);
    shapes.push_back(
        {Engine::FillShape{
             {{{0, 0}, h * 0.2f}, {{w, 0}, h * 0.2f}, {{w, baseTop}, h * 0.15f}, {{0, baseTop}, h * 0.15f}},
             Engine::Paint::Solid(shade)},
         {}});
    for (const Vec2& lump : look.lumps) {
        // Lumps stand on the base and never rise above the cloud's height.
        const float radius = lump.y * h;
        const float centreY = std::min(baseTop, h - radius);
        shapes.push_back({Engine::EllipseShape{
                              {lump.x * w, centreY}, {radius * 1.25f, radius}, Engine::Paint::Solid(Color::White())},
                          {}});
    }
    // Centred on the cloud's origin, so its trigger box is too.
    for (VectorShape& shape : shapes) {
        if (auto* fill = std::get_if<Engine::FillShape>(&shape.geometry)) {
            for (auto& point : fill->outline) {
                point.position -= Vec2{w / 2, h / 2};
            }
        } else if (auto* ellipse = std::get_if<Engine::EllipseShape>(&shape.geometry)) {
            ellipse->center -= Vec2{w / 2, h / 2};
        }
    }
    return {look.name, std::move(shapes)};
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
