#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"

#include <string_view>
#include <vector>

namespace Ovreline::Tools {

/// Adjusts the copies of a pool: once for each copy as the pool loads (before it is deactivated), and on the
/// copy that Get is about to hand out.
template <class T>
class IPoolingPostProcessor {
public:
    virtual ~IPoolingPostProcessor() = default;
    virtual void PostProcessOnSpawn(T& instance) = 0;
    virtual void PostProcessOnGet(T& instance) = 0;
};

/// A pool's hand-out: the first copy whose object is inactive in the hierarchy, after the post-processor's
/// look at it; none, with the information line `exhausted`, when every copy is in use. Dead entries are skipped.
template <class T, class Processed>
Engine::Ref<T> FirstFreeCopy(const std::vector<Engine::Ref<T>>& copies, IPoolingPostProcessor<Processed>* postProcessor,
                             std::string_view exhausted) {
    for (const auto& copy : copies) {
        if (copy && !copy->GetSceneObject().IsActiveInHierarchy()) {
            if (postProcessor != nullptr) {
                postProcessor->PostProcessOnGet(*copy);
            }
            return copy;
        }
    }
    Engine::Log::Info(exhausted);
    return {};
}

} // namespace Ovreline::Tools
