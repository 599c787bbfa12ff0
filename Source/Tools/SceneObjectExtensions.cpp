/*
 * Resolves the layer name first and rejects negative results, so an unknown name never reaches the
 * number comparison.
 */
#include "Source/Tools/SceneObjectExtensions.h"

#include "Engine/Scene/Layers.h"

namespace Source::Tools {

bool SceneObjectExtensions::CompareLayer(const Engine::SceneObject& object, std::string_view layerName) {
    const int layer = Engine::Layers::NameToLayer(layerName);
    return layer >= 0 && CompareLayer(object, layer);
}

} // namespace Source::Tools
