#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/SceneObject.h"

#include <optional>
#include <string>
#include <string_view>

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

} // namespace Engine
