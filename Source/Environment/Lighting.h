#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Light2D.h"
#include "Source/Environment/DayTimeAwareComponent.h"

namespace Source::Environment {

/// Sets the sky light for day or night, overcast under low visibility. Superseded by the weather profiles' sky
/// backdrops; kept for scenes that still hold one.
class Lighting : public DayTimeAwareComponent {
public:
    Engine::Ref<Engine::Light2D> skyLight;
    Engine::Color dayLightColor;
    float dayLightIntensity = 1;
    Engine::Color dayOvercastLightColor;
    float dayOvercastLightIntensity = 1;
    Engine::Color nightLightColor;
    float nightLightIntensity = 1;
    Engine::Color nightOvercastLightColor;
    float nightOvercastLightIntensity = 1;

    void SetupForDaytime(Environment::TimeOfDay timeOfDay) override;
};

} // namespace Source::Environment
