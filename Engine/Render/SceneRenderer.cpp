/*
 * Works out which renderers the main camera shows, tells their objects when that changes, and
 * turns the shown ones into draw commands. Update leaves its result in each renderer's visible
 * flag and Draw reads it, so Update has to run first in a frame. Further cameras don't use that
 * flag: their views are tested afresh while drawing, so a renderer seen only in an inset gets no
 * OnBecameShown.
 */
#include "Engine/Render/SceneRenderer.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/CameraDirector.h"
#include "Engine/Render/Light2D.h"
#include "Engine/Render/Paint.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Scene/SceneObject.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Engine {

namespace {

// Over everything of the world and under every UI command (screen layer 0).
constexpr int InsetLayerRank = std::numeric_limits<int>::min();

// The renderers `camera` sees, drawn into its kept picture, shown in its viewport of the frame's screen.
void DrawInset(Camera& camera, DrawList& list, Color tint) {
    const Rect pixels = camera.ViewportPixels(list.Camera().screenSize);
    // Written as a negation so that a NaN size also ends here, since comparisons with NaN are
    // false.
    if (!(pixels.Size().x >= 1 && pixels.Size().y >= 1)) {
        return;
    }
    const CameraView view = camera.GetView(list.Camera().screenSize);
    const Rect seen = view.WorldRect();
    const auto& layer = camera.InsetLayer();
    layer->SetBounds(seen);
    DrawList& content = layer->Edit();
    // The layer is kept between frames, so without this the last frame's drawing would stay under
    // the new one.
    content.Clear();
    content.FillRect({}, seen, Paint::Solid(camera.backgroundColor));
    const auto& skipped = camera.skippedSortingLayers;
    for (const Ref<Renderer>& renderer : Renderer::All()) {
        if (renderer && renderer->IsActiveAndEnabled() && view.Sees(renderer->KeptBounds())) {
            const std::string& sortingLayer = renderer->GetSortingLayerName();
            if (std::find(skipped.begin(), skipped.end(), sortingLayer) != skipped.end()) {
                continue;
            }
            DrawPlacement at{DrawSpace::World,
                             SortingLayers::Rank(sortingLayer),
                             renderer->GetSortingOrder(),
                             {},
                             renderer->IsLit()};
            Shield("drawing", renderer.TryGet(), [&] { renderer->Draw(content, at); });
        }
    }
    // Read right to left: the view's min corner goes to the origin, world units become pixels,
    // then the viewport's corner is added. With seen.min (-8, -4.5), ppu 20 and pixels.min (100,
    // 50), world (0, 0) becomes (8, 4.5), (160, 90) and at last (260, 140).
    const float ppu = view.PixelsPerUnit();
    const Affine2 toScreen =
        Affine2::Translation(pixels.min) * Affine2::Scale({ppu, ppu}) * Affine2::Translation(-seen.min);
    list.Add({DrawSpace::Screen, InsetLayerRank, 0, toScreen}, LayerShape{layer, tint});
}

} // namespace

void SceneRenderer::MoveCamera() {
    if (Ref<Camera> camera = Camera::Main()) {
        if (auto director = camera->GetSceneObject().GetComponent<CameraDirector>();
            director && director->IsActiveAndEnabled()) {
            Shield("CameraDirector", director.TryGet(), [&] { director->Step(Time::UnscaledDelta()); });
        }
    }
}

void SceneRenderer::Update(Vec2 screenSize) {
    Ref<Camera> camera = Camera::Main();
    auto& renderers = Renderer::All();
    if (Renderer::TakeReleasedCount() > 0) {
        // erase_if keeps the rest in their order, so the list stays in the order made.
        std::erase_if(renderers, [](const Ref<Renderer>& renderer) { return !renderer.IsReachable(); });
    }
    // Without a camera the empty box is never tested: everything counts as hidden, and what was
    // shown before gets OnBecameHidden.
    const Rect seen = camera ? camera->GetView(screenSize).WorldRect() : Rect{};
    // The callbacks wait until every renderer is checked: one may make or destroy renderers.
    visibilityChanges.clear();
    for (const Ref<Renderer>& ref : renderers) {
        Renderer* renderer = ref ? ref.TryGet() : nullptr;
        if (renderer == nullptr) {
            continue;
        }
        const bool shown = camera && renderer->IsActiveAndEnabled() && seen.Overlaps(renderer->KeptBounds());
        // The flag starts false, so a new renderer in view is reported at its first check, and one
        // out of view is not reported at all.
        if (shown != renderer->visible) {
            renderer->visible = shown;
            visibilityChanges.push_back(ref);
        }
    }
    for (const Ref<Renderer>& renderer : visibilityChanges) {
        // An earlier callback in this loop may have destroyed it.
        if (!renderer) {
            continue;
        }
        // Sent once per changed renderer: an object with two that come into view together is told
        // twice.
        SceneObject& object = renderer->GetSceneObject();
        if (renderer->visible) {
            object.SendToComponents("OnBecameShown", [](Component& c) { c.OnBecameShown(); });
        } else {
            object.SendToComponents("OnBecameHidden", [](Component& c) { c.OnBecameHidden(); });
        }
    }
}

void SceneRenderer::Draw(DrawList& list) const {
    Ref<Camera> camera = Camera::Main();
    if (!camera) {
        return; // nothing shows the scene; what else was drawn stays as it is
    }
    CameraView& view = list.Camera();
    view.position = camera->GetSceneObject().GetPosition();
    view.orthographicSize = camera->GetOrthographicSize();
    list.SetClearColor(camera->backgroundColor);
    // White leaves the tint unchanged when no global light is active; several lights multiply.
    Color tint = Color::White();
    for (const Ref<Renderer>& renderer : Renderer::All()) {
        // The visible flag is not asked, so a global light counts wherever its own bounds lie.
        if (auto light = renderer.Cast<Light2D>();
            light && light->IsActiveAndEnabled() && light->kind == Light2D::Kind::Global) {
            tint = tint * light->Tint();
        }
    }
    list.SetWorldTint(tint);
    for (const Ref<Renderer>& renderer : Renderer::All()) {
        // Activity is checked again because callbacks may have disabled a renderer since Update;
        // one enabled since then waits for the next Update.
        if (renderer && renderer->visible && renderer->IsActiveAndEnabled()) {
            DrawPlacement at{DrawSpace::World,
                             SortingLayers::Rank(renderer->GetSortingLayerName()),
                             renderer->GetSortingOrder(),
                             {},
                             renderer->IsLit()};
            Shield("drawing", renderer.TryGet(), [&] { renderer->Draw(list, at); });
        }
    }
    for (const Ref<Camera>& inset : Camera::Others()) {
        DrawInset(*inset, list, tint);
    }
}

} // namespace Engine
