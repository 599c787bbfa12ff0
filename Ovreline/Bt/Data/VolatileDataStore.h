/*
 * Keeps named references to scene objects so that tree nodes can look them up while they run. Both
 * Set overloads write to one map, where a repeated name replaces the earlier entry. The Get
 * overloads read from it and answer an unknown name with a warning and an empty reference, so
 * callers test the result before using it.
 */
#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/ClassName.h"

#include <fmt/format.h>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Ovreline::Bt::Data {

/// Scene objects a running tree works on, by name: what a scene hands its tree, never stored.
class VolatileDataStore {
public:
    // Room for five entries without rehashing; more can still be added.
    VolatileDataStore() { dataStore.reserve(5); }

    void Set(const std::string& name, const Engine::Ref<Engine::SceneObject>& object) { dataStore[name] = object; }
    void Set(const std::string& name, const Engine::Component& component) {
        // The owning object is stored, not the component itself, so a later typed Get can ask for
        // a different component of the same object.
        dataStore[name] = Engine::Ref<Engine::SceneObject>(&component.GetSceneObject());
    }

    /// The stored object; none, with a warning, for a name never stored.
    Engine::Ref<Engine::SceneObject> Get(const std::string& name) const {
        auto found = dataStore.find(name);
        if (found == dataStore.end()) {
            Engine::Log::Warning("Trying to get object " + name + " but that does not exist.");
            return {};
        }
        return found->second;
    }
    template <class M>
    Engine::Ref<M> Get(const std::string& name) const {
        auto found = dataStore.find(name);
        if (found == dataStore.end()) {
            Engine::Log::Warning(fmt::format("Trying to get component ({}) from object {} but that does not exist.",
                                             Core::ClassName<M>(), name));
            return {};
        }
        // A known name may hold an empty reference; that gives an empty result without a warning.
        return found->second ? found->second->template GetComponent<M>() : Engine::Ref<M>();
    }

private:
    std::unordered_map<std::string, Engine::Ref<Engine::SceneObject>> dataStore;
};

} // namespace Ovreline::Bt::Data
