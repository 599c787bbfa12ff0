#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/SceneObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

/// Finds screen objects by a '/'-path of names, as tests and input scripts name them ("MainMenuManager/Footer/
/// OptionButton"): each name is looked for below the one before (at any depth; the first name anywhere in the
/// loaded scenes). The first match whose every step is active wins, else the first match at all.
class UiPath {
public:
    static Ref<SceneObject> Find(std::string_view path);
    /// The screen point at the middle of the object's rectangle; none for an object without one.
    static std::optional<Vec2> Centre(const SceneObject& object);
    /// The text of the object's label, or of the first label below it (a button's); none without a label.
    static std::optional<std::string> Text(const SceneObject& object);
    /// Active in its hierarchy.
    static bool IsShown(const SceneObject& object) { return object.IsActiveInHierarchy(); }
};

/// UiPath::Find for one path asked again frame after frame (a script's wait). A loaded root under which no object
/// bears the path's names is not walked again until something below it changes (an object added, moved in or
/// renamed), so that each answer is Find's at that frame while the screen it waits for is elsewhere or not there.
class UiPathWatch {
public:
    explicit UiPathWatch(std::string_view path);
    const std::string& Path() const { return path; }
    Ref<SceneObject> Find();

private:
    struct Bare {
        Ref<SceneObject> root; // tells a root that went from one whose memory it took over
        std::uint64_t at = 0;  // the subtree revision read before it was walked
    };

    std::string path;
    std::vector<std::string> names;
    std::unordered_map<const SceneObject*, Bare> bare;
};

} // namespace Engine
