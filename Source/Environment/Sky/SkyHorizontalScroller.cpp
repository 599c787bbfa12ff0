/*
 * Moves a sky band by writing its material's offset on each tick. Prepare fetches the material;
 * without it or the aircraft a tick does nothing. A repeating band adds a step to the offset it
 * reads back, while a far band computes its offset afresh from the distance flown.
 */
#include "Source/Environment/Sky/SkyHorizontalScroller.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Core/Time.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"

#include <algorithm>

namespace Source::Environment::Sky {

void SkyHorizontalScroller::Prepare(::Engine::Ref<Aircrafts::VehicleController> inAircraft) {
    SkyElement::Prepare(std::move(inAircraft));
    if (spriteRenderer) {
        spriteRenderer->GetMaterial();
        materialInstance = spriteRenderer->GetSharedMaterial();
    }
}

void SkyHorizontalScroller::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    SkyElement::ProcessTick(deltaTime, tickGroup);
    if (!aircraft || !materialInstance) {
        return;
    }
    static const int offsetId = ::Engine::Material::PropertyToId(::Engine::SpriteRenderer::OffsetProperty);
    if (scrollRepeating) {
        const float airSpeed = aircraft->Bcm()->AirSpeed();
        // Dividing by a top speed of 0 is avoided; the band then stands still.
        const float share = topAirSpeed != 0 ? (aircraft->IsFlipped() ? -airSpeed : airSpeed) / topAirSpeed : 0.0f;
        const float c = std::clamp(share, -1.0f, 1.0f);
        const ::Engine::Vec4 now = materialInstance->GetVector(offsetId);
        // At half the top speed, with a maximum of 2 and a 0.02 s step, x grows by 0.02, so 0.99
        // wraps to 0.01.
        const float x = ::Engine::MathTools::Modulo1(now.x + c * maxScrollSpeed * ::Engine::Time::FixedDelta());
        materialInstance->SetVector(offsetId, {x, now.y, 0, 0});
        return;
    }
    const auto& tracker = aircraft->FlightTracker();
    const float travelled = tracker ? tracker->TotalFlightProgress() * tracker->GetFlightDistance() : 0.0f;
    // 2500 travelled in a world of 10000 gives 0.25.
    const float progress = worldSize != 0 ? std::clamp(travelled / static_cast<float>(worldSize), 0.0f, 1.0f) : 0.0f;
    materialInstance->SetVector(offsetId, {progress, 0, 0, 0});
}

} // namespace Source::Environment::Sky
