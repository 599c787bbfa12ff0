/*
 * Picks one of two materials for a renderer from the time of day, and only warns when no renderer
 * is set.
 */
#include "Source/Environment/DayTimeAwareMaterialSwap.h"

#include "Engine/Core/Log.h"

namespace Source::Environment {

void DayTimeAwareMaterialSwap::SetupForDaytime(Environment::TimeOfDay timeOfDay) {
    if (!rendererHandle) {
        Engine::Log::Warning("DayTimeAwareMaterialSwap on " + GetSceneObject().GetName() +
                             " has no renderer to swap the material of");
        return;
    }
    // Anything but Night, Any included, takes the day material.
    rendererHandle->SetSharedMaterial(timeOfDay == TimeOfDay::Night ? nightTimeMaterial : dayTimeMaterial);
}

} // namespace Source::Environment
