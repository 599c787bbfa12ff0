#pragma once

#include "Engine/Core/Ref.h"

namespace Ovreline::Core {
class World;
}

namespace Source::Tasks {

class DailyTasksDescriptor;

/// A daily task's condition: begun with each world, asked once at a flight's end.
class ITaskEvaluator {
public:
    virtual ~ITaskEvaluator() = default;
    virtual void BeginPlay(Engine::Ref<Ovreline::Core::World> world) = 0;
    virtual void OnDestroy() = 0;
    virtual bool Evaluate(DailyTasksDescriptor& descriptor) = 0;
};

} // namespace Source::Tasks
