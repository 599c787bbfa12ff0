/*
 * Sets up the state the scroller works on, and switches drawings on or off by city size.
 */
#include "Source/Environment/TerrainLayer.h"

namespace Source::Environment {

void TerrainLayer::Prepare() {
    // Preparing again must not list a material twice.
    MaterialInstance.clear();
    for (const auto& renderer : renderers) {
        if (renderer) {
            renderer->GetMaterial();
            MaterialInstance.push_back(renderer->GetSharedMaterial());
        }
    }
    if (layerTransform) {
        // Has to be read before a tick moves the layer, or it would rise to the wrong height.
        DefaultYPosition = layerTransform->GetLocalPosition().y;
    }
}

void TerrainLayer::UpdateCity(Data::CitySize size) {
    for (const auto& renderer : renderers) {
        if (renderer) {
            renderer->GetSceneObject().SetActive(!isCityLayer || citySize == size);
        }
    }
}

} // namespace Source::Environment
