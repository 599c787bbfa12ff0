/*
 * Holds a scene's root list: AddRoot and RemoveRoot move ownership in and out, while the lookups
 * hand out Refs and pass over roots already marked destroyed, which can still be listed.
 */
#include "Engine/Scene/Scene.h"

#include "Engine/Scene/SceneObject.h"

#include <algorithm>

namespace Engine {

Scene::Scene(std::string sceneName, std::string scenePath) : Object(std::move(sceneName)), path(std::move(scenePath)) {}

Scene::~Scene() {
    // A root shared elsewhere outlives the scene, so its scene pointer, and that of its
    // descendants, is cleared.
    for (auto& root : roots) {
        root->SetScene(nullptr);
    }
}

std::vector<Ref<SceneObject>> Scene::GetRootObjects() const {
    std::vector<Ref<SceneObject>> result;
    result.reserve(roots.size());
    for (const auto& root : roots) {
        if (!root->IsDestroyed()) {
            result.emplace_back(root);
        }
    }
    return result;
}

Ref<SceneObject> Scene::FindRoot(std::string_view rootName) const {
    for (const auto& root : roots) {
        if (root->GetName() == rootName && !root->IsDestroyed()) {
            return Ref<SceneObject>(root);
        }
    }
    return {};
}

void Scene::AddRoot(std::shared_ptr<SceneObject> object) {
    object->parent = nullptr;
    object->SetScene(this);
    roots.push_back(std::move(object));
}

// The removed root keeps its scene pointer; the caller places it elsewhere or lets it go.
std::shared_ptr<SceneObject> Scene::RemoveRoot(SceneObject& object) {
    auto at = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &object; });
    if (at == roots.end()) {
        return nullptr;
    }
    auto removed = std::move(*at);
    roots.erase(at);
    return removed;
}

} // namespace Engine
