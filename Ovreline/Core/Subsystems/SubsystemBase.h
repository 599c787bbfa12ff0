#pragma once

#include "Engine/Data/DataAsset.h"
#include "Ovreline/Core/IInitialise.h"

namespace Ovreline::Core::Subsystems {

/// A service that is a data asset rather than a scene object, with the two-phase start of actors.
class SubsystemBase : public Engine::DataAsset, public IInitialise {
public:
    SubsystemBase() = default;

    bool HasBegunPlaying() const final { return hasBegunPlaying; }
    bool HadLateBeginPlay() const final { return hadLateBeginPlay; }
    void BeginPlay() override { hasBegunPlaying = true; }
    void LateBeginPlay() override { hadLateBeginPlay = true; }

protected:
    /// A copy starts anew: not begun.
    SubsystemBase(const SubsystemBase& other) : Engine::DataAsset(other), IInitialise(other) {}

private:
    bool hasBegunPlaying = false;
    bool hadLateBeginPlay = false;
};

} // namespace Ovreline::Core::Subsystems
