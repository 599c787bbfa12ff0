/*
 * Picks one of four colour and intensity pairs for the sky light from two questions, night or not
 * and low visibility or not. Any time of day other than Night takes a day pair.
 */
#include "Source/Environment/Lighting.h"

#include "Engine/Core/Log.h"

namespace Source::Environment {

void Lighting::SetupForDaytime(Environment::TimeOfDay timeOfDay) {
    if (!skyLight) {
        Engine::Log::Warning("Lighting on " + GetSceneObject().GetName() + " has no sky light to set");
        return;
    }
    const bool overcast = IsLowVisibility();
    if (timeOfDay == TimeOfDay::Night) {
        skyLight->color = overcast ? nightOvercastLightColor : nightLightColor;
        skyLight->intensity = overcast ? nightOvercastLightIntensity : nightLightIntensity;
    } else {
        skyLight->color = overcast ? dayOvercastLightColor : dayLightColor;
        skyLight->intensity = overcast ? dayOvercastLightIntensity : dayLightIntensity;
    }
}

} // namespace Source::Environment
