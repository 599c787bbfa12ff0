/*
 * Turns a template into a scene hierarchy and holds back creation callbacks until that hierarchy
 * is complete. Instantiate opens a BuildScope, lets Build create and fill the root, then applies
 * any requested placement before the scope closes. Scopes share one depth counter and one waiting
 * list in SceneState, so with nested builds the outermost scope runs the callbacks, in the order
 * queued.
 */
#include "Engine/Scene/Template.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Shield.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Scene/SceneState.h"

#include <fmt/format.h>

namespace Engine {

BuildScope::BuildScope() {
    ++SceneState::Current().buildDepth;
}

BuildScope::~BuildScope() {
    SceneState& state = SceneState::Current();
    // An inner scope takes the depth from 2 to 1 and leaves the list alone; the outer one reaches
    // 0 and drains it. A scope opened by a callback then starts from 0 again, so it drains its own
    // components before the next one waiting here.
    if (--state.buildDepth > 0) {
        return;
    }
    // Creation callbacks may build more (with scopes of their own), so take the list first.
    auto waiting = std::move(state.awaitingCreation);
    state.awaitingCreation.clear();
    for (auto& component : waiting) {
        component->RunCreated();
    }
}

bool BuildScope::IsOpen() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime != nullptr && runtime->StateOf<SceneState>().buildDepth > 0;
}

void BuildScope::Defer(Component& component) {
    // Shared ownership keeps the component alive while it waits; it must already be held by a
    // shared_ptr.
    auto strong = std::static_pointer_cast<Component>(component.shared_from_this());
    SceneState::Current().awaitingCreation.push_back(std::move(strong));
}

namespace {

Ref<SceneObject> Build(const Template& source, const Ref<SceneObject>& parent) {
    if (!source) {
        throw EngineError(
            fmt::format("cannot instantiate template '{}': it has no builder (a missing template?)", source.GetName()));
    }
    // An empty parent means a root object; a non-empty one that tests false has been destroyed.
    if (!parent.IsEmpty() && !parent) {
        throw EngineError(
            fmt::format("cannot instantiate template '{}' under a destroyed scene object", source.GetName()));
    }
    Ref<SceneObject> root = SceneObject::Create(source.GetName(), parent);
    Shield("the builder of template '" + source.GetName() + "'", nullptr, [&] { source.GetBuilder()(*root); });
    return root;
}

} // namespace

Ref<SceneObject> Instantiate(const Template& source) {
    BuildScope scope;
    return Build(source, nullptr);
}

Ref<SceneObject> Instantiate(const Template& source, Vec2 position, float rotationDegrees) {
    BuildScope scope;
    Ref<SceneObject> root = Build(source, nullptr);
    // Replaces any pose the builder gave the root, while creation callbacks are still waiting.
    root->SetPose(position, rotationDegrees);
    return root;
}

Ref<SceneObject> Instantiate(const Template& source, const Ref<SceneObject>& parent, ParentPlacement placement) {
    BuildScope scope;
    // Built under the parent, so the template's own pose is already a local pose there.
    Ref<SceneObject> root = Build(source, parent);
    if (placement == ParentPlacement::LocalOrigin) {
        root->SetLocalPose(Vec2::Zero(), 0);
    }
    return root;
}

Ref<SceneObject> Instantiate(const Template& source, const Ref<SceneObject>& parent, Vec2 localPosition,
                             float localRotationDegrees) {
    BuildScope scope;
    Ref<SceneObject> root = Build(source, parent);
    root->SetLocalPose(localPosition, localRotationDegrees);
    return root;
}

} // namespace Engine
