/*
 * Writes the aircraft's height, as a fraction, into the sky sprite's material on each tick; until
 * both the aircraft and the material are there, a tick changes nothing.
 */
#include "Source/Environment/Sky/SkyGradientController.h"

#include "Source/Aircrafts/VehicleController.h"

#include <algorithm>

namespace Source::Environment::Sky {

float SkyGradientController::HorizonOffset(float altitude, float stratosphereHeight) {
    if (stratosphereHeight == 0) {
        return 0;
    }
    // With a height of 500, altitude 250 gives 0.5, 800 gives 1 and -20 gives 0.
    return std::clamp(altitude / stratosphereHeight, 0.0f, 1.0f);
}

void SkyGradientController::LateBeginPlay() {
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Physics);
    ComponentTick().SetStartWithTickEnabled(true);
    SkyElement::LateBeginPlay();
    if (skyboxSprite) {
        // Called for its effect: the renderer gets its own material copy, which the next line
        // fetches.
        skyboxSprite->GetMaterial();
        skyMaterial = skyboxSprite->GetSharedMaterial();
    }
}

void SkyGradientController::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    SkyElement::ProcessTick(deltaTime, tickGroup);
    if (!aircraft || !skyMaterial) {
        return;
    }
    static const int offsetId = ::Engine::Material::PropertyToId(HorizonOffsetProperty);
    skyMaterial->SetFloat(offsetId, HorizonOffset(aircraft->GetSceneObject().GetPosition().y, stratosphereHeight));
}

} // namespace Source::Environment::Sky
