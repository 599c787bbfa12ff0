/*
 * Keeps the tree of scene objects: who owns whom, where each one stands in the world, whether it
 * is active, and how it is taken apart. Setters write local values and mark the subtree stale, and
 * GetWorld recomputes a placement from the parents only when somebody asks. Changes are also
 * stamped with revision numbers on the object and up its ancestors, so readers can tell which part
 * of a tree changed. Destruction comes in two stages: MarkDestroyed spreads the mark and leaves
 * the lists alone, then CarryOutDestruction deactivates the tree, destroys it and takes the object
 * off its owner's list. The revision counters and the open detach batches are process-wide
 * variables without locks.
 */
#include "Engine/Scene/SceneObject.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/ObjectDestruction.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneState.h"
#include "Engine/Scene/SubtreeChanges.h"
#include "Engine/Scene/Template.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fmt/format.h>

namespace Engine {

namespace {

// Brings an angle into the range above -180 up to and including 180. fmod keeps the sign and
// leaves less than a full turn, so one correction is enough: 270 gives -90, -180 gives 180, and
// 540 gives 180.
float NormalizeDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r > 180.0f) {
        r -= 360.0f;
    } else if (r <= -180.0f) {
        r += 360.0f;
    }
    return r;
}

// Two negative factors cancel out, being a half turn rather than a mirror image; a zero factor
// counts as not mirrored.
bool IsMirrored(Vec2 scale) {
    return scale.x * scale.y < 0;
}

// A parent scale of practically zero gives 0 instead of infinity or NaN, which would otherwise
// spread into every placement below.
float SafeDivide(float value, float by) {
    return std::fabs(by) > 1e-12f ? value / by : 0.0f;
}

// Callers test IsEmpty first, because an empty Ref means "no parent" while a Ref to a destroyed
// object is an error that ends up here.
SceneObject& Require(const Ref<SceneObject>& object, std::string_view what, const std::string& name) {
    if (!object) {
        throw EngineError(fmt::format("cannot {} '{}': the parent scene object is destroyed", what, name));
    }
    return *object.Get();
}

// Starts at 1 because a stamp of 0 on an object means that no change was noted yet.
std::uint64_t watchedRevision = 1;
// Changes made before anyone read the revision share one value: a subtree's stamp then stops the walk up at
// the first ancestor already stamped with it, so that moving a list of rows costs each row its depth once.
bool watchedRevisionRead = true;
std::uint64_t watchedEverywhereAt = 0;

// Takes a new number only when the last one has been read. If a reader saw 5, the next two changes
// both get 6; after another read the following change gets 7.
std::uint64_t StampWatchedChange() {
    if (watchedRevisionRead) {
        ++watchedRevision;
        watchedRevisionRead = false;
    }
    return watchedRevision;
}

} // namespace

std::uint64_t SceneObject::WatchedRevision() {
    // Reading has an effect: it closes the current number, so a change made after this call gets a
    // higher one than the reader saw.
    watchedRevisionRead = true;
    return watchedRevision;
}

void SceneObject::NoteWatchedChange() {
    // No object is stamped here, so a reader relying on an object's stamps must compare this value
    // too.
    watchedEverywhereAt = StampWatchedChange();
}

void SceneObject::NoteWatchedChange(const SceneObject& changed) {
    std::uint64_t at = StampWatchedChange();
    changed.watchedChangeAt = at;
    // Stopping early relies on a rule: an object stamped with the current number has ancestors
    // that are stamped as well. Moving a subtree can break it, which is why SetParent notes the
    // change again from the new parent.
    for (const SceneObject* object = &changed; object != nullptr && object->watchedSubtreeChangeAt != at;
         object = object->parent) {
        object->watchedSubtreeChangeAt = at;
    }
}

std::uint64_t SceneObject::WatchedChangeEverywhereAt() {
    return watchedEverywhereAt;
}

namespace {

// A second counter with the same scheme, kept for every object whether watched or not, so the two
// can be read independently.
std::uint64_t subtreeRevision = 1;
bool subtreeRevisionRead = true;

} // namespace

std::uint64_t SubtreeChangeAt(const SceneObject& object) {
    return object.subtreeChangeAt;
}

std::uint64_t SubtreeRevision() {
    subtreeRevisionRead = true;
    return subtreeRevision;
}

void NoteSubtreeChange(const SceneObject& changed) {
    // Shared by the changes until the next read, as the watched revision: a walk up stops at the first stamped.
    if (subtreeRevisionRead) {
        ++subtreeRevision;
        subtreeRevisionRead = false;
    }
    for (const SceneObject* object = &changed; object != nullptr && object->subtreeChangeAt != subtreeRevision;
         object = object->parent) {
        object->subtreeChangeAt = subtreeRevision;
    }
}

SceneObject::SceneObject(std::string objectName) : Object(std::move(objectName)) {}

SceneObject::~SceneObject() {
    // Others may still share ownership of a component or child. Their back pointers are raw, so
    // they are cleared here rather than left dangling.
    for (auto& component : components) {
        component->owner = nullptr;
    }
    for (auto& child : children) {
        child->parent = nullptr;
    }
}

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
    if (!parent.IsEmpty()) {
        // Checked before the name is moved from, since the error text needs it.
        SceneObject& under = Require(parent, "create scene object", name);
        auto object = Object::Create<SceneObject>(std::move(name));
        object->parent = &under;
        under.children.push_back(object);
        NoteSubtreeChange(under);
        object->SetScene(under.scene);
        // Copied directly rather than through RefreshActiveInHierarchy: the new object has no
        // components or children to tell.
        object->activeInHierarchy = under.activeInHierarchy;
        return Ref<SceneObject>(object);
    }
    SceneState& state = SceneState::Current();
    // A scene under construction wins over the active one, so a builder's objects land in its own
    // scene.
    Scene* target = state.buildingScene != nullptr ? state.buildingScene : state.activeScene;
    if (target == nullptr) {
        throw EngineError(
            fmt::format("cannot create scene object '{}': no scene is loaded (load or create one first)", name));
    }
    auto object = Object::Create<SceneObject>(std::move(name));
    // The Ref is taken first because the next line gives the pointer away.
    Ref<SceneObject> result(object);
    target->AddRoot(std::move(object));
    return result;
}

void SceneObject::SetName(std::string value) {
    // Components carry their object's name. The qualified call is not virtual, so it skips any
    // override in the component's type.
    for (auto& component : components) {
        component->Object::SetName(value);
    }
    Object::SetName(std::move(value));
    NoteSubtreeChange(*this); // what was looked up by name below an ancestor may be found elsewhere now
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value >= 32) {
        throw EngineError(fmt::format("layer {} for scene object '{}' is outside 0..31", value, GetName()));
    }
    layer = value;
    // A layer change reaches the change watchers but raises neither the transform version nor the
    // watched revision.
    TellChangeWatchers();
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    // Only the own flag and the parent's result count. Switching on an object below an inactive
    // parent therefore changes activeSelf alone and calls nobody.
    bool now = activeSelf && (parent == nullptr || parent->activeInHierarchy);
    // Nothing below can differ when this result stays the same, so the walk ends here.
    if (now == activeInHierarchy) {
        return;
    }
    // Stored before the components hear of it, so their callbacks and the children's refresh read
    // the new state.
    activeInHierarchy = now;
    if (watched) {
        NoteWatchedChange(*this);
    }
    for (const auto& component : ComponentsSnapshot()) {
        component->RefreshActivation();
    }
    // A copy, because callbacks may add, move or remove children while the loop runs; it also
    // keeps the children alive.
    auto snapshot = children;
    for (const auto& child : snapshot) {
        child->RefreshActiveInHierarchy();
    }
}

Ref<Scene> SceneObject::GetScene() const {
    return Ref<Scene>(scene);
}

void SceneObject::SetScene(Scene* newScene) {
    scene = newScene;
    for (auto& child : children) {
        child->SetScene(newScene);
    }
}

void SceneObject::SetParent(const Ref<SceneObject>& newParent, bool keepWorldPose) {
    SceneObject* target = nullptr;
    if (!newParent.IsEmpty()) {
        target = &Require(newParent, "move scene object", GetName());
        // IsChildOf does not count the object itself, hence the separate test. Either case would
        // close a loop in the parent chain, and the walks up it would never end.
        if (target == this || target->IsChildOf(*this)) {
            throw EngineError(fmt::format("cannot move scene object '{}' under '{}': that is itself or one of its "
                                          "descendants",
                                          GetName(), target->GetName()));
        }
    }
    if (target == parent) {
        return;
    }
    if (target == nullptr && scene == nullptr) {
        throw EngineError(fmt::format("cannot make '{}' a root: it belongs to no scene", GetName()));
    }
    // Read before the move: a stale placement computed afterwards would already use the new
    // parent.
    Vec2 worldPosition = GetPosition();
    float worldRotation = GetRotation();
    Vec2 worldScale = GetLossyScale();

    // A nonzero subtree stamp means that a watched change was once noted here or below, so the
    // move matters to those readers even if this object is not watched itself.
    bool holdsWatched = watched || watchedSubtreeChangeAt != 0;
    if (holdsWatched && parent != nullptr) {
        NoteWatchedChange(*parent); // it leaves its parent's children
    }
    // Between leaving the old list and entering the new one, this pointer may be the only owner.
    std::shared_ptr<SceneObject> self = DetachFromOwner();
    if (target != nullptr) {
        parent = target;
        target->children.push_back(self);
        NoteSubtreeChange(*target);
        SetScene(target->scene);
    } else {
        scene->AddRoot(self);
    }
    if (holdsWatched && parent != nullptr) {
        NoteWatchedChange(*parent); // its stamps may not have reached its new ancestors yet
    }
    if (keepWorldPose) {
        if (parent != nullptr) {
            const WorldPlacement& p = parent->GetWorld();
            localPosition = parent->InverseTransformPoint(worldPosition);
            float turn = worldRotation - p.rotation;
            // Reverses the rotation rule of GetWorld. With the parent at 30 and a wanted 100, the
            // local angle is 70; under a mirrored parent it is -70, since GetWorld then computes
            // 30 + 70.
            localRotation = NormalizeDegrees(IsMirrored(p.scale) ? -turn : turn);
            // A world scale of 6 under a parent scale of 2 gives 3. Under a zero parent scale the
            // local scale becomes 0 and the old world scale is lost.
            localScale = {SafeDivide(worldScale.x, p.scale.x), SafeDivide(worldScale.y, p.scale.y)};
        } else {
            localPosition = worldPosition;
            localRotation = worldRotation;
            localScale = worldScale;
        }
    }
    // These three run once the links and local values are final, so watchers and callbacks meet
    // the finished move. Activation comes before OnParentChanged.
    MarkTransformChanged();
    RefreshActiveInHierarchy();
    NotifyParentChanged();
}

void SceneObject::NotifyParentChanged() {
    for (const auto& component : ComponentsSnapshot()) {
        // Components still waiting for their creation callback, or already destroyed, are left
        // out.
        if (component->created && !component->IsDestroyed()) {
            Shield("OnParentChanged", component.get(), [&] { component->OnParentChanged(); });
        }
    }
    auto snapshot = children;
    for (const auto& child : snapshot) {
        child->NotifyParentChanged();
    }
}

namespace {

// Batches may nest; only the closing of the outermost one empties the list below.
int openDetachBatches = 0;
std::vector<SceneObject*> detachingLater;

} // namespace

SceneObject::DetachBatch::DetachBatch() {
    ++openDetachBatches;
}

SceneObject::DetachBatch::~DetachBatch() {
    if (--openDetachBatches > 0) {
        return;
    }
    // Whoever destroyed them holds them (and their owners) until the frame's end, past this point.
    std::vector<SceneObject*> parents;
    // Owners are collected first and made unique, so a hundred objects leaving one parent cost one
    // pass over its children.
    std::vector<Scene*> scenes;
    for (SceneObject* object : detachingLater) {
        if (!object->detachPending) {
            continue; // already left its list another way
        }
        if (object->parent != nullptr) {
            parents.push_back(object->parent);
        } else if (object->scene != nullptr) {
            scenes.push_back(object->scene);
        } else {
            object->detachPending = false;
        }
    }
    detachingLater.clear();
    // Also clears the object's state while answering, which works because erase_if asks once per
    // element. It must happen here, as the erase may drop the last owner.
    auto leaves = [](const std::shared_ptr<SceneObject>& object) {
        if (!object->detachPending) {
            return false;
        }
        object->detachPending = false;
        object->parent = nullptr;
        return true;
    };
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (SceneObject* parent : parents) {
        std::erase_if(parent->children, leaves);
    }
    std::sort(scenes.begin(), scenes.end());
    scenes.erase(std::unique(scenes.begin(), scenes.end()), scenes.end());
    for (Scene* scene : scenes) {
        std::erase_if(scene->roots, leaves);
    }
}

std::shared_ptr<SceneObject> SceneObject::DetachFromOwner() {
    // Makes an open DetachBatch skip this object, since it leaves its list now.
    detachPending = false;
    std::shared_ptr<SceneObject> self;
    if (parent != nullptr) {
        auto& siblings = parent->children;
        auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        assert(at != siblings.end());
        // The caller receives the ownership; ignoring the result may free the object. The result
        // is empty when there was neither a parent nor a scene.
        self = std::move(*at);
        siblings.erase(at);
        NoteSubtreeChange(*parent);
        parent = nullptr;
    } else if (scene != nullptr) {
        self = scene->RemoveRoot(*this);
    }
    return self;
}

Ref<SceneObject> SceneObject::GetChild(std::size_t index) const {
    if (index >= children.size()) {
        throw EngineError(
            fmt::format("scene object '{}' has {} children, no child {}", GetName(), children.size(), index));
    }
    return Ref<SceneObject>(children[index]);
}

SceneObject& SceneObject::GetRoot() {
    SceneObject* at = this;
    while (at->parent != nullptr) {
        at = at->parent;
    }
    return *at;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* at = parent; at != nullptr; at = at->parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

Ref<SceneObject> SceneObject::Find(std::string_view descendantName) const {
    for (const auto& child : children) {
        // Compares each child before searching below it, so a match deep under the first child
        // wins over the second child itself.
        if (child->GetName() == descendantName && !child->IsDestroyed()) {
            return Ref<SceneObject>(child);
        }
        if (auto found = child->Find(descendantName)) {
            return found;
        }
    }
    return {};
}

// Transform

void SceneObject::MarkTransformChanged() {
    ++transformVersion;
    if (watched) {
        NoteWatchedChange(*this);
    }
    worldDirty = true;
    TellChangeWatchers();
    // Visits the whole subtree even where it is already stale, because each change must raise
    // every version and reach every watcher. Computing the placements is left to GetWorld.
    for (auto& child : children) {
        child->MarkTransformChanged();
    }
}

void SceneObject::TellChangeWatchers() {
    // Walks the list itself, not a copy, so a watcher must not add or remove watchers of this
    // object during the call.
    for (ChangeWatcher* watcher : changeWatchers) {
        watcher->OnWatchedObjectChanged();
    }
}

const SceneObject::WorldPlacement& SceneObject::GetWorld() const {
    if (!worldDirty) {
        return world;
    }
    float r = localRotation * 0.017453292519943295f;
    // Example: rotation 90, scale (2, 1) and position (5, 0) give a = 0, b = 2, c = -1, d = 0, so
    // the local point (1, 0) lands on (5, 2).
    float cs = std::cos(r), sn = std::sin(r);
    // Local placement: scale, then rotate, then translate.
    WorldPlacement local{cs * localScale.x, sn * localScale.x, -sn * localScale.y, cs * localScale.y,
                         localPosition.x,   localPosition.y,   localRotation,      localScale};
    if (parent == nullptr) {
        world = local;
        world.rotation = NormalizeDegrees(localRotation);
    } else {
        // Goes up only as far as the first ancestor whose cached placement is still valid.
        const WorldPlacement& p = parent->GetWorld();
        world.a = p.a * local.a + p.c * local.b;
        world.b = p.b * local.a + p.d * local.b;
        world.c = p.a * local.c + p.c * local.d;
        world.d = p.b * local.c + p.d * local.d;
        world.tx = p.a * local.tx + p.c * local.ty + p.tx;
        world.ty = p.b * local.tx + p.d * local.ty + p.ty;
        // A mirrored parent turns its children the other way.
        world.rotation = NormalizeDegrees(p.rotation + (IsMirrored(p.scale) ? -localRotation : localRotation));
        // Multiplied apart from the matrix because the signs matter: a matrix alone cannot tell a
        // mirrored x from a mirrored y with a half turn.
        world.scale = Vec2::Scale(p.scale, localScale);
    }
    worldDirty = false;
    return world;
}

void SceneObject::SetLocalPosition(Vec2 value) {
    localPosition = value;
    MarkTransformChanged();
}

void SceneObject::SetLocalRotation(float degrees) {
    // Kept as given: after 450 the local rotation reads 450, while the world rotation of a root
    // reads 90.
    localRotation = degrees;
    MarkTransformChanged();
}

void SceneObject::SetLocalScale(Vec2 value) {
    localScale = value;
    MarkTransformChanged();
}

void SceneObject::SetLocalPose(Vec2 position, float degrees) {
    localPosition = position;
    localRotation = degrees;
    // One notice for both values, so the version rises by one and watchers hear once.
    MarkTransformChanged();
}

Vec2 SceneObject::GetPosition() const {
    const WorldPlacement& w = GetWorld();
    return {w.tx, w.ty};
}

void SceneObject::SetPosition(Vec2 worldPosition) {
    // Below a parent whose scale is zero the inverse is Zero, so the object ends up at the
    // parent's origin.
    localPosition = parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    MarkTransformChanged();
}

float SceneObject::GetRotation() const {
    return GetWorld().rotation;
}

void SceneObject::SetRotation(float worldDegrees) {
    if (parent != nullptr) {
        const WorldPlacement& p = parent->GetWorld();
        float turn = worldDegrees - p.rotation;
        localRotation = NormalizeDegrees(IsMirrored(p.scale) ? -turn : turn);
    } else {
        localRotation = worldDegrees;
    }
    MarkTransformChanged();
}

void SceneObject::SetPose(Vec2 worldPosition, float worldDegrees) {
    // Each of the two calls marks the subtree, so watchers hear twice and the first time see the
    // old rotation.
    SetPosition(worldPosition);
    SetRotation(worldDegrees);
}

Vec2 SceneObject::GetLossyScale() const {
    return GetWorld().scale;
}

Vec2 SceneObject::TransformPoint(Vec2 local) const {
    const WorldPlacement& w = GetWorld();
    return {w.a * local.x + w.c * local.y + w.tx, w.b * local.x + w.d * local.y + w.ty};
}

Vec2 SceneObject::InverseTransformPoint(Vec2 worldPoint) const {
    const WorldPlacement& w = GetWorld();
    // Undoes the example in GetWorld: det = 2, the point (5, 2) becomes (0, 2) without the
    // translation, and the result is (1, 0).
    float det = w.a * w.d - w.b * w.c;
    if (std::fabs(det) < 1e-12f) {
        return Vec2::Zero(); // a zero scale flattens the space: no point maps back
    }
    float x = worldPoint.x - w.tx, y = worldPoint.y - w.ty;
    return {(w.d * x - w.c * y) / det, (-w.b * x + w.a * y) / det};
}

Vec2 SceneObject::TransformVector(Vec2 local) const {
    const WorldPlacement& w = GetWorld();
    return {w.a * local.x + w.c * local.y, w.b * local.x + w.d * local.y};
}

Vec2 SceneObject::TransformDirection(Vec2 local) const {
    const WorldPlacement& w = GetWorld();
    // Mirrors before rotating, in the order of the local placement. With scale (-2, 1) and
    // rotation 90, (1, 0) becomes (-1, 0) and then (0, -1), its length unchanged.
    Vec2 mirrored{w.scale.x < 0 ? -local.x : local.x, w.scale.y < 0 ? -local.y : local.y};
    return mirrored.Rotated(w.rotation);
}

Vec2 SceneObject::InverseTransformDirection(Vec2 worldDirection) const {
    const WorldPlacement& w = GetWorld();
    // The inverse takes the steps in reverse: turn back first, then mirror.
    Vec2 turned = worldDirection.Rotated(-w.rotation);
    return {w.scale.x < 0 ? -turned.x : turned.x, w.scale.y < 0 ? -turned.y : turned.y};
}

// Components and destruction

void SceneObject::Attach(std::shared_ptr<Component> component, const std::type_info& type,
                         std::uint32_t componentCallbacks) {
    if (IsDestroyed()) {
        throw EngineError(
            fmt::format("cannot add a {} to scene object '{}': it is destroyed", TypeName(type), GetName()));
    }
    ObjectDestruction::SetType(*component, type);
    // Owner, callbacks, name, list and tracking are all in place before the creation callback,
    // which may already use them.
    component->owner = this;
    component->callbacks = componentCallbacks;
    component->Object::SetName(GetName());
    components.push_back(component);
    NoteSubtreeChange(*this);
    Runtime::Current().Loop().Track(*component);
    if (BuildScope::IsOpen()) {
        // Inside a builder the creation callback waits, so that it finds the whole hierarchy
        // built.
        BuildScope::Defer(*component);
    } else {
        component->RunCreated();
    }
}

void SceneObject::ReleaseComponent(Component& component) {
    // The list may hold the last owner, so the component may be gone after this call.
    std::erase_if(components, [&](const auto& c) { return c.get() == &component; });
}

void SceneObject::MarkDestroyed() {
    Object::MarkDestroyed();
    // Stamped while the parent link still exists, so the ancestors learn of it at once although
    // the object stays listed for now.
    NoteSubtreeChange(*this);
    if (watched) {
        NoteWatchedChange(*this);
    }
    for (auto& component : components) {
        ObjectDestruction::Mark(*component);
    }
    for (auto& child : children) {
        ObjectDestruction::Mark(*child);
    }
}

void SceneObject::DeactivateTree() {
    for (const auto& component : ComponentsSnapshot()) {
        // A component whose destruction was already carried out gets no second deactivation.
        if (!ObjectDestruction::IsCarriedOut(*component)) {
            component->DeliverFinalDeactivation();
        }
    }
    auto snapshot = children;
    for (const auto& child : snapshot) {
        child->DeactivateTree();
    }
}

void SceneObject::CarryOutDestruction() {
    if (watched) {
        NoteWatchedChange(*this); // it leaves its parent's children
    }
    // The whole tree is deactivated before anything in it is destroyed, so a deactivation callback
    // does not meet half-destroyed neighbours from this pass.
    DeactivateTree();
    DestroyTree();
    // Whoever destroys it keeps it until the end of the frame.
    if (openDetachBatches > 0 && (parent != nullptr || scene != nullptr)) {
        detachPending = true;
        detachingLater.push_back(this);
    } else {
        DetachFromOwner();
    }
}

void SceneObject::DestroyTree() {
    for (const auto& component : ComponentsSnapshot()) {
        // Claim decides who delivers the destruction, and what it refuses is passed over; a
        // refused child is skipped with everything below it. The object the walk starts from is
        // not claimed here.
        if (ObjectDestruction::Claim(*component)) {
            component->DeliverDestroyed();
        }
    }
    auto snapshot = children;
    for (const auto& child : snapshot) {
        if (ObjectDestruction::Claim(*child)) {
            child->DestroyTree();
        }
    }
}

} // namespace Engine
