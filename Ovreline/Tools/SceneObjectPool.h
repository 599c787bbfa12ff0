#pragma once

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Ovreline/Tools/PoolingPostProcessor.h"

#include <vector>

namespace Ovreline::Tools {

/// The actor pool's twin for plain components outside the actor world: copies of a template whose root
/// carries a T, made when the pool loads; a copy is free while its object is inactive in the hierarchy.
/// Abstract: a game pool derives from it.
template <class T>
class SceneObjectPool : public Engine::Component {
public:
    // Set by the template that builds the pool.
    Engine::Template poolingObject;
    IPoolingPostProcessor<T>* postProcessor = nullptr;
    int poolSize = 0;
    bool loadPoolInAwake = false;
    /// Copies go under the pool's own object (where the template sits in the authored scene).
    bool instantiateInParent = false;

    ~SceneObjectPool() override = 0;

    virtual void LoadPool() {
        pooledObjects.clear();
        pooledObjects.reserve(static_cast<std::size_t>(std::max(poolSize, 0)));
        for (int i = 0; i < poolSize; ++i) {
            Engine::Ref<Engine::SceneObject> object =
                instantiateInParent
                    ? Engine::Instantiate(poolingObject, Engine::Ref<Engine::SceneObject>(&GetSceneObject()))
                    : Engine::Instantiate(poolingObject);
            Engine::Ref<T> copy = object->template GetComponent<T>();
            if (!copy) {
                throw Engine::EngineError("pool template \"" + poolingObject.GetName() + "\" has no pooled component");
            }
            if (postProcessor != nullptr) {
                postProcessor->PostProcessOnSpawn(*copy);
            }
            object->SetActive(false);
            pooledObjects.push_back(copy);
        }
    }

    /// The first free copy in creation order; empty when every copy is in use.
    Engine::Ref<T> Get() { return FirstFreeCopy(pooledObjects, postProcessor, "No inactive objects in pool."); }
    bool Get(Engine::Ref<T>& geddit) {
        geddit = Get();
        return static_cast<bool>(geddit);
    }

    const std::vector<Engine::Ref<T>>& PooledObjects() const { return pooledObjects; }

protected:
    void OnCreated() override {
        if (loadPoolInAwake) {
            LoadPool();
        }
    }
    void OnDestroyed() override {
        for (const auto& copy : pooledObjects) {
            if (copy) {
                Engine::Destroy(copy->GetSceneObject());
            }
        }
        pooledObjects.clear();
    }

private:
    std::vector<Engine::Ref<T>> pooledObjects;
};

template <class T>
SceneObjectPool<T>::~SceneObjectPool() = default;

} // namespace Ovreline::Tools
