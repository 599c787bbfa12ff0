#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Vec4.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// How a renderer paints: a colour that tints it, and named float and 4-vector properties that the renderer's
/// drawing reads (a control alpha, a tiled sprite's "_Offset"). Renderers share a material until one asks for
/// its own copy. Property names may be looked up once as ids.
class Material {
public:
    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    /// The same id for the same name in every material, for the whole run.
    static int PropertyToId(std::string_view propertyName);

    const std::string& Name() const { return name; }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

    void SetFloat(int id, float value) { floats[id] = value; }
    void SetFloat(std::string_view propertyName, float value) { SetFloat(PropertyToId(propertyName), value); }
    /// `fallback` when the property was never set.
    float GetFloat(int id, float fallback = 0) const;
    float GetFloat(std::string_view propertyName, float fallback = 0) const {
        return GetFloat(PropertyToId(propertyName), fallback);
    }
    bool HasFloat(int id) const { return floats.count(id) != 0; }

    void SetVector(int id, Vec4 value) { vectors[id] = value; }
    void SetVector(std::string_view propertyName, Vec4 value) { SetVector(PropertyToId(propertyName), value); }
    /// Zero when the property was never set.
    Vec4 GetVector(int id) const;
    Vec4 GetVector(std::string_view propertyName) const { return GetVector(PropertyToId(propertyName)); }

private:
    std::string name;
    Color color = Color::White();
    std::map<int, float> floats;
    std::map<int, Vec4> vectors;
};

} // namespace Engine
