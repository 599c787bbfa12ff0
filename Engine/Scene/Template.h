#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/SceneObject.h"

#include <functional>
#include <string>

namespace Engine {

/// A named recipe for a hierarchy (a template object, cloned at run time). Instantiate makes a fresh
/// copy each time: a root named after the template, filled by the builder, which also sets the root's own pose.
/// Inside the builder, SceneObject::Create and AddComponent build the copy; creation callbacks wait until the
/// whole copy (nested templates included) exists.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string templateName, Builder builder) : name(std::move(templateName)), build(std::move(builder)) {}

    const std::string& GetName() const { return name; }
    /// False for a default-made (missing) template.
    explicit operator bool() const { return static_cast<bool>(build); }
    const Builder& GetBuilder() const { return build; }

private:
    std::string name;
    Builder build;
};

/// How a copy made under a parent is placed.
enum class ParentPlacement {
    LocalOrigin,      ///< at the parent's local origin, identity local rotation (the template's scale kept)
    KeepTemplatePose, ///< the template's own pose taken as the local pose under the parent
};

/// A copy at the template's own pose, a root of the scene being built or of the active scene.
Ref<SceneObject> Instantiate(const Template& source);
/// A root copy at this world position and rotation.
Ref<SceneObject> Instantiate(const Template& source, Vec2 position, float rotationDegrees);
/// A copy under `parent` (in the parent's scene).
Ref<SceneObject> Instantiate(const Template& source, const Ref<SceneObject>& parent,
                             ParentPlacement placement = ParentPlacement::LocalOrigin);
/// A copy under `parent` at this local position and rotation.
Ref<SceneObject> Instantiate(const Template& source, const Ref<SceneObject>& parent, Vec2 localPosition,
                             float localRotationDegrees);

/// Calls creation callbacks only when the outermost scope ends, so a hierarchy built in pieces (a template,
/// a scene) is whole when its OnCreated callbacks run. Engine-internal; public for builders of other kinds.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

    /// True while a scope is open: new components wait for its end.
    static bool IsOpen();
    /// Queues a component's creation for the end of the outermost scope.
    static void Defer(Component& component);
};

} // namespace Engine
