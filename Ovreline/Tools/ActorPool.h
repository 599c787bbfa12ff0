#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/Actor.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Tools/PoolingPostProcessor.h"

#include <optional>
#include <vector>

namespace Ovreline::Tools {

/// A fixed set of copies of one actor template, made when the pool loads and handed out instead of spawned
/// during play. A copy is free while its object is inactive in the hierarchy: the user activates what Get
/// hands out and deactivates it to give it back. The pool owns its copies; they die with it.
template <class T>
class ActorPool : public Core::Components::ActorComponent {
public:
    // Set by the template that builds the pool.
    Core::ActorTemplate<T> poolingObject;
    Engine::Ref<Engine::SceneObject> targetParent;
    IPoolingPostProcessor<Core::Actor>* postProcessor = nullptr;
    int poolSize = 0;
    bool loadPoolInBeginPlay = false;

    void BeginPlay() override {
        ActorComponent::BeginPlay();
        if (loadPoolInBeginPlay) {
            LoadPool();
        }
    }

    /// Spawns `poolSize` copies in this component's world, each begun and then deactivated.
    void LoadPool() {
        pooledObjects.clear();
        pooledObjects.reserve(static_cast<std::size_t>(std::max(poolSize, 0)));
        for (int i = 0; i < poolSize; ++i) {
            Engine::Ref<T> copy = targetParent ? GetWorld()->template SpawnActor<T>(poolingObject, targetParent)
                                               : GetWorld()->template SpawnActor<T>(poolingObject);
            if (postProcessor != nullptr) {
                postProcessor->PostProcessOnSpawn(*copy);
            }
            copy->SetSceneObjectActive(false);
            pooledObjects.push_back(copy);
        }
    }

    /// The first free copy in creation order; empty when every copy is in use.
    Engine::Ref<T> Get() { return FirstFreeCopy(pooledObjects, postProcessor, "No inactive actors in pool."); }
    bool Get(Engine::Ref<T>& geddit) {
        geddit = Get();
        return static_cast<bool>(geddit);
    }

    const std::vector<Engine::Ref<T>>& PooledObjects() const { return pooledObjects; }

protected:
    void OnDestroyed() override {
        for (const auto& copy : pooledObjects) {
            if (copy) {
                copy->Kill();
            }
        }
        pooledObjects.clear();
        ActorComponent::OnDestroyed();
    }

private:
    std::vector<Engine::Ref<T>> pooledObjects;
};

} // namespace Ovreline::Tools
