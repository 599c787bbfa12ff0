/*
 * Builds the scrolling backdrop behind the flight from a constant table of layers. For a new root,
 * BuildBackground adds the scroller and then walks the table: it creates a layer object, has
 * TiledDrawing hang a wide tiled sprite under it, and records both in the scroller with the row's
 * speed and city size. The scroller gets the layers in table order. Registering the template just
 * hands BuildBackground to the library.
 */
#include "Content/Templates/TerrainBackground.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Environment/TerrainBackgroundScroller.h"

namespace Content::Templates {

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Source::Data::CitySize;

// The backdrops are drawn in units of 4 m; a layer covers 160 units (640 m) around the camera, wider than the
// widest view of a flight.
constexpr float BackgroundScale = 4;
constexpr float CoverWidth = 160;

struct LayerSpec {
    const char* name;
    const char* sprite; ///< the first image; the city's replaces it for the near and far layers
    const char* sortingLayer;
    int order;
    float maxScrollSpeed;
    bool isCityLayer;
    CitySize citySize;
};

// Near and the skylines share the Hills sorting layer, so their order decides: 2 puts a skyline in
// front of Near's 1. BuildBackground matches the names Far and Near, so renaming those rows would
// leave the scroller's far and near fields unset.
constexpr LayerSpec Layers[] = {
    {"Far", "BackdropFarHarbour", "FarHills", 0, 1500, false, CitySize::Small},
    {"Skyline Large", "SkylineLarge", "Hills", 2, 900, true, CitySize::Large},
    {"Skyline Medium", "SkylineMedium", "Hills", 2, 900, true, CitySize::Medium},
    {"Skyline Small", "SkylineSmall", "Hills", 2, 900, true, CitySize::Small},
    {"Near", "BackdropNearHarbour", "Hills", 1, 600, false, CitySize::Small},
};

Ref<Engine::SpriteRenderer> TiledDrawing(SceneObject& layer, const LayerSpec& spec) {
    auto object = SceneObject::Create(std::string(spec.name) + " Drawing", Ref<SceneObject>(&layer));
    auto renderer = object->AddComponent<Engine::SpriteRenderer>();
    auto sprite = Engine::VectorSpriteRegistry::Shared().Find(spec.sprite);
    if (!sprite) {
        Engine::Log::Warning(std::string("no background drawing named \"") + spec.sprite + "\"");
    } else {
        const Engine::Rect box = sprite->Bounds();
        // Cancels the box's own minimum so that its lower left corner lands at (-80, 0) in the
        // layer. With box.min.x at -10 the object sits at x -70, and the 160 units run evenly to
        // both sides of the layer's origin.
        object->SetLocalPosition({-CoverWidth / 2 - box.min.x, -box.min.y});
        renderer->SetTiledSize({CoverWidth, box.max.y - box.min.y});
    }
    // Comes after the bounds are read, as the move empties the local pointer. If no drawing was
    // found, the layer is still built, with a null sprite.
    renderer->SetSprite(std::move(sprite));
    renderer->SetDrawMode(Engine::SpriteDrawMode::Tiled);
    renderer->SetSortingLayerName(spec.sortingLayer);
    renderer->SetSortingOrder(spec.order);
    return renderer;
}

void BuildBackground(SceneObject& root) {
    root.SetLocalScale({BackgroundScale, BackgroundScale});
    root.AddComponent<Ovreline::Core::Actor>();
    auto scroller = root.AddComponent<Source::Environment::TerrainBackgroundScroller>();
    for (const LayerSpec& spec : Layers) {
        auto layer = SceneObject::Create(spec.name, Ref<SceneObject>(&root));
        auto renderer = TiledDrawing(*layer, spec);
        Source::Environment::TerrainLayer element;
        element.layerTransform = layer;
        element.renderers = {renderer};
        element.maxScrollSpeed = spec.maxScrollSpeed;
        element.isCityLayer = spec.isCityLayer;
        element.citySize = spec.citySize;
        scroller->terrainElements.push_back(std::move(element));
        if (std::string_view(spec.name) == "Far") {
            scroller->far = layer;
            scroller->farBackground = {renderer};
        } else if (std::string_view(spec.name) == "Near") {
            scroller->near = layer;
            scroller->nearBackground = {renderer};
        }
    }
}

} // namespace

void RegisterTerrainBackgroundTemplate() {
    Engine::TemplateLibrary::Register(Engine::Template(TerrainBackgroundTemplate, BuildBackground));
}

} // namespace Content::Templates
