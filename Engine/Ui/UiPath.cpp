/*
 * Resolves '/'-separated name paths to scene objects, once or repeatedly, and reads a rectangle's
 * centre or a label's text from an object. Both finders split the path, then walk the root objects
 * depth first through two helpers that call each other, one testing an object and the other going
 * through its children. The repeated finder also remembers which roots held no match, so its later
 * calls can skip them.
 */
#include "Engine/Ui/UiPath.h"

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/SubtreeChanges.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"

#include <span>
#include <vector>

namespace Engine {

namespace {

// Empty names are dropped, so "/A//B/" gives "A" and "B", and "/" gives nothing. The results are
// views into the caller's characters and must not outlive them.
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

// `names` must not be empty, since front() is read unchecked; both finders return early for an
// empty path.
SceneObject* From(SceneObject& object, std::span<const std::string_view> names, bool activeOnly) {
    // Ends the walk for the whole subtree, not just for this object.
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

// The loaded scenes in the order Find looks through them.
std::vector<Ref<Scene>> SearchedScenes() {
    std::vector<Ref<Scene>> scenes = SceneManager::GetLoadedScenes();
    // Goes last, so a match in the other scenes comes first within the same pass.
    if (auto kept = SceneManager::GetKeptScene()) {
        scenes.push_back(kept);
    }
    return scenes;
}

} // namespace

Ref<SceneObject> UiPath::Find(std::string_view path) {
    auto names = Split(path);
    if (names.empty()) {
        return {};
    }
    const std::vector<Ref<Scene>> scenes = SearchedScenes();
    // The active pass covers all scenes before the second begins, so an active match in the last
    // scene beats an inactive one in the first.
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

UiPathWatch::UiPathWatch(std::string_view watched) : path(watched) {
    for (std::string_view name : Split(path)) {
        names.emplace_back(name);
    }
}

Ref<SceneObject> UiPathWatch::Find() {
    if (names.empty()) {
        return {};
    }
    const std::vector<std::string_view> views(names.begin(), names.end());
    // Changes from here on stamp the subtrees they touch with a later revision than this.
    const std::uint64_t revision = SubtreeRevision();
    // Find's answer from the roots that hold a match at all: the first whose every step is active, else the first.
    struct Holder {
        SceneObject* root;
        SceneObject* first;
    };
    std::vector<Holder> holders;
    for (const auto& scene : SearchedScenes()) {
        for (const auto& root : scene->GetRootObjects()) {
            SceneObject& object = *root;
            auto known = bare.find(&object);
            // With a stored revision of 7, a root last changed at 7 or earlier is skipped and one
            // changed at 8 is walked again.
            if (known != bare.end() && known->second.root == root && SubtreeChangeAt(object) <= known->second.at) {
                continue;
            }
            // Ignores activity, so a root found bare stays bare when objects are merely switched
            // on or off.
            if (auto* first = From(object, views, false)) {
                holders.push_back({&object, first});
            } else {
                bare.insert_or_assign(&object, Bare{root, revision});
            }
        }
    }
    // Roots without a match of any kind cannot hold an active one, so only the holders are walked
    // again, in search order.
    for (const Holder& holder : holders) {
        if (auto* found = From(*holder.root, views, true)) {
            return Ref<SceneObject>(*found);
        }
    }
    return holders.empty() ? Ref<SceneObject>() : Ref<SceneObject>(*holders.front().first);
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
