/*
 * Keeps float and vector properties by integer id, with one name table shared by every material.
 */
#include "Engine/Render/Material.h"

namespace Engine {

int Material::PropertyToId(std::string_view propertyName) {
    static std::map<std::string, int, std::less<>> ids;
    auto it = ids.find(propertyName);
    if (it == ids.end()) {
        // The size is read before the insertion, so ids run 1, 2, 3 in order of first use.
        it = ids.emplace(std::string(propertyName), static_cast<int>(ids.size()) + 1).first;
    }
    return it->second;
}

float Material::GetFloat(int id, float fallback) const {
    auto it = floats.find(id);
    return it == floats.end() ? fallback : it->second;
}

Vec4 Material::GetVector(int id) const {
    auto it = vectors.find(id);
    return it == vectors.end() ? Vec4{} : it->second;
}

} // namespace Engine
