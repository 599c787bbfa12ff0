#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Shield.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;

/// A node of a scene: name, tag, layer, active flag, a parent and ordered children, a 2-D transform and
/// components. Its scene (or its parent) owns it. Rotations are degrees counter-clockwise; a negative scale
/// mirrors. World rotation and scale are read from the world placement with the mirror kept in the scale.
class SceneObject final : public Object {
public:
    explicit SceneObject(std::string objectName);
    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    /// A new empty object: under `parent` (at its local origin), else a root of the scene being built or of the
    /// active scene. Throws EngineError when there is no such scene or the parent is destroyed.
    static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent = nullptr);

    void SetName(std::string value) override;

    const std::string& GetTag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    /// 0..31; anything else throws EngineError.
    int GetLayer() const { return layer; }
    void SetLayer(int value);

    /// Activation reaches the components at once (OnActivated / OnDeactivated).
    void SetActive(bool value);
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }

    /// The scene it belongs to (empty once destroyed and released from it).
    Ref<Scene> GetScene() const;
    Ref<SceneObject> GetParent() const { return Ref<SceneObject>(parent); }
    SceneObject* GetParentPointer() const { return parent; }
    /// Moves under `newParent` (nullptr: a root of its scene), last among the children. With `keepWorldPose`
    /// the world position, rotation and scale stay as they were; otherwise the local values stay.
    /// Throws EngineError for a parent that is this object, one of its descendants, or destroyed.
    void SetParent(const Ref<SceneObject>& newParent, bool keepWorldPose = true);
    std::size_t GetChildCount() const { return children.size(); }
    Ref<SceneObject> GetChild(std::size_t index) const;
    const std::vector<std::shared_ptr<SceneObject>>& GetChildren() const { return children; }
    SceneObject& GetRoot();
    bool IsChildOf(const SceneObject& ancestor) const;
    /// The first descendant (depth first, in child order) of that name; empty when none.
    Ref<SceneObject> Find(std::string_view descendantName) const;

    Vec2 GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec2 value);
    float GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees);
    Vec2 GetLocalScale() const { return localScale; }
    void SetLocalScale(Vec2 value);
    void SetLocalPose(Vec2 position, float degrees);

    Vec2 GetPosition() const;
    void SetPosition(Vec2 world);
    /// World rotation in degrees, -180..180.
    float GetRotation() const;
    void SetRotation(float worldDegrees);
    void SetPose(Vec2 worldPosition, float worldDegrees);
    /// World scale: the product of the scales up the hierarchy (exact without rotated non-uniform parents).
    Vec2 GetLossyScale() const;

    /// Local point to world point, and back.
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    /// Local direction to world direction: rotation and mirroring only, length kept.
    Vec2 TransformDirection(Vec2 local) const;
    Vec2 InverseTransformDirection(Vec2 world) const;
    /// Local vector to world vector with the scale applied (no translation).
    Vec2 TransformVector(Vec2 local) const;
    /// The unit x axis of the object in the world (its "right").
    Vec2 GetRight() const { return TransformDirection(Vec2::Right()); }
    Vec2 GetUp() const { return TransformDirection(Vec2::Up()); }

    /// Grows whenever the world placement of this object changes (also through an ancestor or a new parent).
    std::uint64_t GetTransformVersion() const { return transformVersion; }

    /// Engine-internal: hears at once of every change to the object's world placement (as the version
    /// grows) and of every SetLayer, so that physics visits only what changed instead of every object each
    /// step. It must not change the scene; remove it before it goes.
    class ChangeWatcher {
    public:
        virtual void OnWatchedObjectChanged() = 0;

    protected:
        ~ChangeWatcher() = default;
    };
    void AddChangeWatcher(ChangeWatcher& watcher) { changeWatchers.push_back(&watcher); }
    void RemoveChangeWatcher(ChangeWatcher& watcher) { std::erase(changeWatchers, &watcher); }
    /// Engine-internal: a watched object (the UI marks its own) counts every change to its placement, activity,
    /// components and destruction in one revision shared by all watched objects, so that a frame in which none
    /// of them changed can keep what it worked out from them. Each change is also stamped on the object and on
    /// its ancestors' subtrees, so that what was worked out from an unchanged part may be kept while another
    /// part changes. Systems add their own changes through NoteWatchedChange: with an object, a change to it;
    /// without, a change to all of them.
    void SetWatched(bool value) { watched = value; }
    bool IsWatched() const { return watched; }
    static std::uint64_t WatchedRevision();
    static void NoteWatchedChange();
    static void NoteWatchedChange(const SceneObject& changed);
    /// The revision of the latest change to this object itself (0: none yet).
    std::uint64_t GetWatchedChangeAt() const { return watchedChangeAt; }
    /// The revision of the latest change to this object or anything below it.
    std::uint64_t GetWatchedSubtreeChangeAt() const { return watchedSubtreeChangeAt; }
    /// The revision of the latest change noted for all watched objects at once.
    static std::uint64_t WatchedChangeEverywhereAt();

    /// Adds a new T; its OnCreated runs at once (after the build when inside a template or scene builder).
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        Ref<T> result(component);
        Attach(component, typeid(T), ComponentDetail::CallbacksOf<T>());
        return result;
    }
    /// The first live component that is a T, in the order they were added.
    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& component : components) {
            if (auto* match = Match<T>(*component)) {
                return Ref<T>(match);
            }
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        CollectOwn<T>(found);
        return found;
    }
    template <class T>
    bool HasComponent() const {
        return static_cast<bool>(GetComponent<T>());
    }
    /// The nearest T on this object or its ancestors; objects inactive in their hierarchy are skipped unless
    /// `includeInactive`.
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* at = this; at != nullptr; at = at->parent) {
            if (includeInactive || at->activeInHierarchy) {
                if (auto found = at->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return {};
    }
    /// Every T on this object and its descendants, depth first in child order.
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? Ref<T>() : all.front();
    }
    /// Every live component, in the order added.
    std::vector<Ref<Component>> GetAllComponents() const { return GetComponents<Component>(); }
    std::size_t GetComponentCount() const { return components.size(); }

    /// Calls `call` on each live, active and enabled component (in the order added), each call shielded: the way
    /// engine systems deliver callbacks such as contacts or visibility to game code.
    template <class F>
    void SendToComponents(std::string_view callback, F&& call);

    /// While one is open (engine-internal: the end-of-frame destruction and scene unloads), the objects
    /// destroyed leave their parent's or scene's list together when the last one closes, one pass per list,
    /// instead of one search and erase each. Until then they stay listed, destroyed, as between Destroy and
    /// the frame's end.
    class DetachBatch {
    public:
        DetachBatch();
        ~DetachBatch();
        DetachBatch(const DetachBatch&) = delete;
        DetachBatch& operator=(const DetachBatch&) = delete;
    };

protected:
    void MarkDestroyed() override;
    void CarryOutDestruction() override;

private:
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class BuildScope;
    friend std::uint64_t SubtreeChangeAt(const SceneObject& object);
    friend void NoteSubtreeChange(const SceneObject& changed);

    template <class T>
    static T* Match(Component& component) {
        if (component.IsDestroyed()) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, Component>) {
            return &component;
        } else {
            return ComponentCast<T>(component);
        }
    }
    template <class T>
    void CollectOwn(std::vector<Ref<T>>& found) const {
        for (const auto& component : components) {
            if (auto* match = Match<T>(*component)) {
                found.emplace_back(match);
            }
        }
    }
    template <class T>
    void CollectInChildren(std::vector<Ref<T>>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) {
            return;
        }
        CollectOwn<T>(found);
        for (const auto& child : children) {
            child->CollectInChildren<T>(found, includeInactive);
        }
    }

    void Attach(std::shared_ptr<Component> component, const std::type_info& type, std::uint32_t callbacks);
    void RefreshActiveInHierarchy();
    void MarkTransformChanged();
    void TellChangeWatchers();
    void SetScene(Scene* newScene);
    void NotifyParentChanged();
    void DeactivateTree();
    void DestroyTree();
    std::shared_ptr<SceneObject> DetachFromOwner();
    void ReleaseComponent(Component& component);
    std::vector<std::shared_ptr<Component>> ComponentsSnapshot() const { return components; }

    struct WorldPlacement {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0; // x' = a x + c y + tx, y' = b x + d y + ty
        float rotation = 0;
        Vec2 scale = Vec2::One();
    };
    const WorldPlacement& GetWorld() const;

    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool detachPending = false; ///< destroyed inside a DetachBatch, still in its owner's list
    bool watched = false;
    mutable std::uint64_t watchedChangeAt = 0;
    mutable std::uint64_t watchedSubtreeChangeAt = 0;
    // In the object rather than in a table beside it: a table's lookups miss the cache on every object a large
    // scene destroys.
    mutable std::uint64_t subtreeChangeAt = 0;
    Scene* scene = nullptr;
    SceneObject* parent = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children;
    std::vector<std::shared_ptr<Component>> components;
    std::vector<ChangeWatcher*> changeWatchers;

    Vec2 localPosition;
    float localRotation = 0;
    Vec2 localScale = Vec2::One();
    std::uint64_t transformVersion = 1;
    mutable WorldPlacement world;
    mutable bool worldDirty = true;
};

template <class F>
void SceneObject::SendToComponents(std::string_view callback, F&& call) {
    for (const auto& component : ComponentsSnapshot()) {
        if (component->IsActiveAndEnabled()) {
            Shield(callback, component.get(), [&] { call(*component); });
        }
    }
}

} // namespace Engine
