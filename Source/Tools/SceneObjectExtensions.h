#pragma once

#include "Engine/Scene/SceneObject.h"

#include <string_view>

namespace Source::Tools {

/// Layer tests of one scene object.
class SceneObjectExtensions {
public:
    SceneObjectExtensions() = delete;

    /// Whether the object is on that layer.
    static bool CompareLayer(const Engine::SceneObject& object, int layer) { return object.GetLayer() == layer; }
    /// Whether the object is on the layer of that name, looked up each time (not LayerTools' kept names); an unknown
    /// name matches no object.
    static bool CompareLayer(const Engine::SceneObject& object, std::string_view layerName);
};

} // namespace Source::Tools
