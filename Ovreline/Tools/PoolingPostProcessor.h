#pragma once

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

} // namespace Ovreline::Tools
