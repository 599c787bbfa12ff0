/*
 * Keeps the process-wide list of renderers and what they share: a material borrowed until it is
 * first changed, a box reused per transform version, and a placement matrix. Construction adds to
 * the list; destruction only counts, and the dead entry stays until a sweep takes the count.
 */
#include "Engine/Render/Renderer.h"

#include "Engine/Scene/SceneObject.h"

#include <utility>

namespace Engine {

namespace {

std::size_t releasedRenderers = 0;

std::shared_ptr<Material> DefaultMaterial() {
    static auto shared = std::make_shared<Material>("Default");
    return shared;
}

} // namespace

Renderer::Renderer() : material(DefaultMaterial()) {
    All().emplace_back(this);
}

Renderer::~Renderer() {
    ++releasedRenderers;
}

std::size_t Renderer::TakeReleasedCount() {
    return std::exchange(releasedRenderers, 0);
}

// Version 0 stands for stale, so this needs object versions that are never 0.
Rect Renderer::KeptBounds() const {
    if (!keepsBounds) {
        return GetBounds();
    }
    const std::uint64_t version = GetSceneObject().GetTransformVersion();
    if (keptAtVersion != version) {
        keptBounds = GetBounds();
        keptAtVersion = version;
    }
    return keptBounds;
}

std::vector<Ref<Renderer>>& Renderer::All() {
    static std::vector<Ref<Renderer>> renderers;
    return renderers;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> shared) {
    material = shared ? std::move(shared) : DefaultMaterial();
    ownMaterial = false;
}

Material& Renderer::GetMaterial() {
    if (!ownMaterial) {
        material = std::make_shared<Material>(*material);
        ownMaterial = true;
    }
    return *material;
}

Vec2 Renderer::ObjectPosition() const {
    return GetSceneObject().GetPosition();
}

// Probes the origin and both unit axes: an unrotated object at (3, 2) scaled by 2 gives {2, 0, 0,
// 2, 3, 2}.
Affine2 Renderer::WorldMap() const {
    const SceneObject& object = GetSceneObject();
    Vec2 origin = object.TransformPoint({0, 0});
    Vec2 x = object.TransformVector({1, 0});
    Vec2 y = object.TransformVector({0, 1});
    return {x.x, x.y, y.x, y.y, origin.x, origin.y};
}

} // namespace Engine
