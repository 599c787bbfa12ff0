/*
 * Resolves a '/'-path by splitting it into names and searching the loaded scenes depth first, once
 * through active objects alone and then through all of them. From tests an object itself and Below
 * its children, each calling the other with the names still to be matched. The other lookups read
 * a point or a text from an object already found.
 */
#include "Engine/Ui/UiPath.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"

#include <span>
#include <vector>

namespace Engine {

namespace {

// Empty names are dropped, so "A//B/" gives A and B. The views point into the characters of
// `path`, which must outlive them.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto name = path.substr(0, slash);
        if (!name.empty()) {
            names.push_back(name);
        }
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return names;
}

// Depth first below `at` (not `at` itself) for the rest of the names.
SceneObject* Below(const SceneObject& at, std::span<const std::string_view> names, bool activeOnly);

// `names` must not be empty. An object that does not match is passed through with the same names,
// so "A/C" finds C in A/B/C. In the active pass an inactive object ends the search of its whole
// subtree.
SceneObject* From(SceneObject& object, std::span<const std::string_view> names, bool activeOnly) {
    if (activeOnly && !object.IsActiveInHierarchy()) {
        return nullptr;
    }
    if (object.GetName() == names.front()) {
        if (names.size() == 1) {
            return &object;
        }
        if (auto* found = Below(object, names.subspan(1), activeOnly)) {
            return found;
        }
    }
    return Below(object, names, activeOnly);
}

SceneObject* Below(const SceneObject& at, std::span<const std::string_view> names, bool activeOnly) {
    for (const auto& child : at.GetChildren()) {
        if (auto* found = From(*child, names, activeOnly)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Ref<SceneObject> UiPath::Find(std::string_view path) {
    auto names = Split(path);
    if (names.empty()) {
        return {};
    }
    std::vector<Ref<Scene>> scenes = SceneManager::GetLoadedScenes();
    if (auto kept = SceneManager::GetKeptScene()) {
        scenes.push_back(kept);
    }
    // The active pass covers every scene before the second begins, so a shown object in the last
    // scene wins over a hidden one in the first.
    for (bool activeOnly : {true, false}) {
        for (const auto& scene : scenes) {
            for (const auto& root : scene->GetRootObjects()) {
                if (auto* found = From(*root, names, activeOnly)) {
                    return Ref<SceneObject>(*found);
                }
            }
        }
    }
    return {};
}

std::optional<Vec2> UiPath::Centre(const SceneObject& object) {
    auto rect = RectTransform::Of(object);
    if (!rect) {
        return std::nullopt;
    }
    return rect->GetWorldRect().Center();
}

std::optional<std::string> UiPath::Text(const SceneObject& object) {
    auto label = object.GetComponent<Label>();
    if (!label) {
        label = object.GetComponentInChildren<Label>(true);
    }
    if (!label) {
        return std::nullopt;
    }
    return label->GetText();
}

} // namespace Engine
