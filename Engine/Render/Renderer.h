#pragma once

#include "Engine/Core/Affine2.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Material.h"
#include "Engine/Scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// Something drawn in the world each frame from its scene object's placement: by sorting layer,
/// then sorting order (lower first). The scene renderer draws it while it is active, enabled and in
/// the main camera's view; coming into view or leaving it calls OnBecameShown / OnBecameHidden on
/// the components of its object (also headless).
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    const std::string& GetSortingLayerName() const { return sortingLayerName; }
    /// A name from SortingLayers ("Default" unless set).
    void SetSortingLayerName(std::string name) { sortingLayerName = std::move(name); }
    int GetSortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    /// An unlit renderer ignores the 2-D light's tint (lamps, glows).
    bool IsLit() const { return lit; }
    void SetLit(bool value) { lit = value; }

    /// The material shared with other renderers (a plain white one unless set).
    const std::shared_ptr<Material>& GetSharedMaterial() const { return material; }
    void SetSharedMaterial(std::shared_ptr<Material> shared);
    /// This renderer's own material: a copy of the shared one made on the first call, so changing it
    /// changes no other renderer.
    Material& GetMaterial();

    /// True while the main camera saw it at the last frame's view check.
    bool IsVisible() const { return visible; }
    /// World-space box around what it draws.
    virtual Rect GetBounds() const = 0;
    /// GetBounds, kept from the last call while neither the object's placement nor what the renderer draws
    /// changed, for a renderer that keeps its bounds (see KeepBounds); worked out anew each call otherwise.
    Rect KeptBounds() const;
    /// Adds this frame's drawing. `at` carries the sorting place and lighting; the transform is the
    /// renderer's to set.
    virtual void Draw(DrawList& list, DrawPlacement at) const = 0;

    /// Every renderer made in this run that may still be alive, in the order made (for the scene renderer).
    static std::vector<Ref<Renderer>>& All();

protected:
    /// For a renderer whose bounds follow from its placement and its own settings alone: each setting that
    /// changes them calls BoundsChanged.
    void KeepBounds() { keepsBounds = true; }
    void BoundsChanged() { keptAtVersion = 0; }

    /// The scene object's world placement.
    Affine2 WorldMap() const;
    /// The box around the object's position and the `position` of every item, `margin` wider each side.
    template <class Items, class Position>
    Rect BoundsAroundObject(const Items& items, Position position, float margin) const {
        Rect box = Rect::Around(ObjectPosition(), {0, 0});
        for (const auto& item : items) {
            box = box.Encapsulated(position(item));
        }
        return {box.min - Vec2{margin, margin}, box.max + Vec2{margin, margin}};
    }

private:
    friend class SceneRenderer;

    Vec2 ObjectPosition() const;
    /// How many renderers were released since the last call, so that the list is swept only when needed.
    static std::size_t TakeReleasedCount();

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool lit = true;
    bool ownMaterial = false;
    bool visible = false;
    bool keepsBounds = false;
    mutable std::uint64_t keptAtVersion = 0; // the placement's version the kept bounds were worked out at
    mutable Rect keptBounds;
    std::shared_ptr<Material> material;
};

} // namespace Engine
