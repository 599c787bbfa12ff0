/*
 * Switches warning objects on and off by polling: a tick asks each warning whether it may be
 * enabled and makes its object's active state match.
 */
#include "Source/Aircrafts/Instruments/LandingWarningsController.h"

#include "Engine/Scene/SceneObject.h"
#include "Source/Aircrafts/Instruments/WarningControl.h"

namespace Source::Aircrafts::Instruments {

using Ovreline::Ticking::TickGroup;

LandingWarningsController::LandingWarningsController() {
    ComponentTick().SetTickGroup(TickGroup::Tick);
}

void LandingWarningsController::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    for (const auto& warning : warnings) {
        if (warning) {
            warning->GetSceneObject().SetActive(false);
        }
    }
}

void LandingWarningsController::ProcessTick(float deltaTime, TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    for (const auto& warning : warnings) {
        if (!warning) {
            continue;
        }
        // Asked of hidden warnings too, so CanEnable has to answer correctly while its object is
        // inactive.
        const bool show = warning->CanEnable();
        // SetActive runs only on a change; a steady warning is left alone.
        if (warning->GetSceneObject().IsActiveSelf() != show) {
            warning->GetSceneObject().SetActive(show);
        }
    }
}

} // namespace Source::Aircrafts::Instruments
