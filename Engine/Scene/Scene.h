#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

/// A loaded scene: its root scene objects, which it owns. Made by the SceneManager; destroyed (its Refs false)
/// when it unloads. Its objects are destroyed with it.
class Scene final : public Object {
public:
    Scene(std::string sceneName, std::string scenePath);
    Scene(const Scene&) = delete;
    ~Scene() override;

    /// As registered, e.g. "Scenes/MainMenu.scene"; "" for a scene made at run time.
    const std::string& GetPath() const { return path; }
    /// True once built, until it unloads.
    bool IsLoaded() const { return loaded; }
    std::vector<Ref<SceneObject>> GetRootObjects() const;
    std::size_t GetRootCount() const { return roots.size(); }
    /// The first root object of that name; empty when none.
    Ref<SceneObject> FindRoot(std::string_view rootName) const;
    /// Routines that end with the scene: all are stopped when it unloads.
    RoutineHost& GetRoutines() { return routines; }

private:
    friend class SceneObject;
    friend class SceneManager;

    void AddRoot(std::shared_ptr<SceneObject> object);
    std::shared_ptr<SceneObject> RemoveRoot(SceneObject& object);

    std::string path;
    std::vector<std::shared_ptr<SceneObject>> roots;
    bool loaded = false;
    RoutineHost routines;
};

} // namespace Engine
