#pragma once

namespace Ovreline::Core {

/// The two-phase start of actors, actor components and world subsystems: BeginPlay when registered with a world,
/// LateBeginPlay at the end of the next late tick. Each runs at most once per object.
class IInitialise {
public:
    virtual ~IInitialise() = default;

    virtual bool HasBegunPlaying() const = 0;
    virtual bool HadLateBeginPlay() const = 0;
    virtual void BeginPlay() = 0;
    virtual void LateBeginPlay() = 0;
};

} // namespace Ovreline::Core
