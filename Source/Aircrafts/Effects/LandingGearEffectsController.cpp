/*
 * Shows and sounds the scraping of an aircraft that touches down without its gear. A touchdown
 * starts a routine that fits volume and particle limits to the air speed frame by frame; a
 * take-off start, a crash or the component's destruction ends it. The routine handle is the sole
 * record of whether scraping is going on.
 */
#include "Source/Aircrafts/Effects/LandingGearEffectsController.h"

#include "Engine/Audio/SoundSource.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Ui/FeedbackPlayer.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Source::Aircrafts::Effects {

using Tracking::Events::TakeOffStartedEvent;
using Tracking::Events::TouchDownStarted;
using Tracking::Events::VehicleCrashedEvent;

namespace {

// Truncated toward zero, within the int range (a huge or non-finite share must not overflow the conversion).
int TruncatedCount(double value) {
    // Not-a-number fails the comparison and gives 0, as negative infinity does; positive infinity
    // gives the largest int.
    if (!std::isfinite(value)) {
        return value > 0 ? std::numeric_limits<int>::max() : 0;
    }
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

} // namespace

void LandingGearEffectsController::BeginPlay() {
    ActorComponent::BeginPlay();
    TouchDownStarted::Register(*this, &LandingGearEffectsController::OnTouchDown);
    TakeOffStartedEvent::Register(*this, &LandingGearEffectsController::OnTakeOffStarted);
    VehicleCrashedEvent::Register(*this, &LandingGearEffectsController::OnCrashed);
    subscribed = true;
    particleSystemsWithMax.clear();
    for (const auto& particles : particleSystems) {
        if (particles) {
            // The limit is noted before scraping changes it, so later limits are worked out from
            // the authored one and do not compound.
            particleSystemsWithMax.emplace_back(particles, particles->GetMaxParticles());
        }
    }
}

void LandingGearEffectsController::OnDestroyed() {
    ActorComponent::OnDestroyed();
    StopRoutine(controllingRoutine);
    if (subscribed) {
        TouchDownStarted::Unregister(*this, &LandingGearEffectsController::OnTouchDown);
        TakeOffStartedEvent::Unregister(*this, &LandingGearEffectsController::OnTakeOffStarted);
        VehicleCrashedEvent::Unregister(*this, &LandingGearEffectsController::OnCrashed);
        subscribed = false;
    }
}

bool LandingGearEffectsController::IsScraping() const {
    return IsRoutineRunning(controllingRoutine);
}

void LandingGearEffectsController::OnTouchDown(const TouchDownStarted& event) {
    (void)event;
    if (!bcm || bcm->GearIsDown(false)) {
        return;
    }
    if (withoutLandingGearEffect) {
        withoutLandingGearEffect->Play();
    }
    // A second touchdown would otherwise leave two routines running, with the handle knowing just
    // the newer one.
    StopRoutine(controllingRoutine);
    controllingRoutine = StartRoutine(Control(::Engine::Ref<LandingGearEffectsController>(*this)));
    if (audioSource) {
        audioSource->Play();
    }
}

void LandingGearEffectsController::OnTakeOffStarted(const TakeOffStartedEvent& event) {
    (void)event;
    Stop();
}

void LandingGearEffectsController::OnCrashed(const VehicleCrashedEvent& event) {
    (void)event;
    Stop();
}

void LandingGearEffectsController::Stop() {
    if (withoutLandingGearEffect) {
        withoutLandingGearEffect->Stop();
    }
    StopRoutine(controllingRoutine);
    if (audioSource) {
        audioSource->Stop();
    }
}

void LandingGearEffectsController::Scrape() {
    // A divisor of at least 1 rules out dividing by zero. With an air speed of 30, a reference of
    // 60 and an authored limit of 100, the volume is 0.5 and the count 50, doubled to 100.
    const double share = static_cast<double>(bcm->AirSpeed()) / std::max(maxReference, 1);
    if (audioSource) {
        audioSource->SetVolume(static_cast<float>(share)); // the source keeps it within 0..1
    }
    for (const auto& [particles, authored] : particleSystemsWithMax) {
        if (particles) {
            const int count = TruncatedCount(share * authored);
            // Doubling a count above half the int maximum would overflow, so such counts go
            // straight to the maximum.
            particles->SetMaxParticles(count > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max()
                                                                                   : 2 * count);
        }
    }
}

::Engine::Routine LandingGearEffectsController::Control(::Engine::Ref<LandingGearEffectsController> self) {
    // Checked anew after each wait, because the component or its hub may be gone by then, and the
    // scrape itself uses the hub unchecked. Standing still does not end the loop; it just brings
    // volume and limits to 0.
    while (self && self->bcm) {
        self->Scrape();
        co_await ::Engine::WaitForNextFrame{};
    }
}

} // namespace Source::Aircrafts::Effects
