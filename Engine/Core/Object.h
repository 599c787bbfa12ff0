#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace Engine {

template <class T>
class Ref;
class Object;

namespace ObjectDetail {

/// What a Ref sees of an object. Outlives the object: `object` is cleared when its memory goes, and the name is
/// kept so a late dereference can say what it was.
struct Life {
    Object* object = nullptr;
    bool destroyed = false;
    const std::type_info* type = nullptr;
    std::string nameAfterRelease;
    int instanceId = 0;
};

} // namespace ObjectDetail

/// The root of every engine object: scene objects, components, scenes, data assets and their copies.
/// Made only through the engine (Object::Create, SceneObject::AddComponent, Instantiate, SceneObject::Create) and
/// owned by a std::shared_ptr; everyone else holds a Ref. Main thread only.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return name; }
    virtual void SetName(std::string value) { name = std::move(value); }
    /// Unique for the run, never reused.
    int GetInstanceId() const { return life->instanceId; }
    /// True from the Destroy request on, before the destruction callbacks run at the end of the frame.
    bool IsDestroyed() const { return life->destroyed; }
    /// The dynamic type, demangled with its namespace (for messages).
    std::string GetTypeName() const;

    /// Makes a non-scene object (a data-asset copy, a scene). Scene objects come from SceneObject::Create or
    /// Instantiate, components from SceneObject::AddComponent.
    template <class T, class... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        static_assert(std::is_base_of_v<Object, T>, "Object::Create makes engine objects only");
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        object->life->type = &typeid(T);
        return object;
    }

    /// The destruction callback: runs once, at the end of the frame Destroy was asked in (at once for
    /// DestroyImmediate). The object is still whole here.
    virtual void OnDestroyed() {}

protected:
    Object();
    explicit Object(std::string objectName);
    /// A copy: the same name and fields, a fresh identity (new instance id, not destroyed).
    Object(const Object& other);

    /// Marks this object (and what it owns) destroyed. Overridden by scene objects to mark their hierarchy.
    virtual void MarkDestroyed();
    /// Runs the destruction callbacks and detaches the object from its owner. Called once per object.
    virtual void CarryOutDestruction();

    /// The strong reference the engine keeps while an object waits for the end of the frame.
    std::shared_ptr<Object> Strong() { return shared_from_this(); }

private:
    template <class T>
    friend class Ref;
    friend class ObjectDestruction;
    friend void Destroy(Object& object);
    friend void DestroyImmediate(Object& object);

    std::shared_ptr<ObjectDetail::Life> life;
    std::string name;
    bool carriedOut = false;
};

/// Destroys `object` at the end of the current frame (its Refs turn false at once). Destroying a scene object
/// destroys its children and components too. A second request does nothing.
void Destroy(Object& object);
/// Destroys at once: the destruction callbacks run inside this call. The memory still goes at the end of the
/// frame (the next one when none runs), so a callback or routine that destroys its own object returns safely.
void DestroyImmediate(Object& object);

/// The demangled name of a type (for messages).
std::string TypeName(const std::type_info& type);

} // namespace Engine
