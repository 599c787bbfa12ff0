/*
 * Warns while a hand-flown approach is above a limit that sinks with progress.
 */
#include "Source/Aircrafts/Instruments/AltitudeWarning.h"

#include "Engine/Scene/SceneObject.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"

namespace Source::Aircrafts::Instruments {

bool AltitudeWarning::CanEnable() {
    if (!ApproachIsFlownByHand()) {
        return false;
    }
    // An approach altitude of 300 at progress 0.25 allows 225.
    const float allowed = (1 - ArrivalProgress()) * Bcm()->LandingApproachAltitude();
    return Aircraft()->GetSceneObject().GetPosition().y > allowed;
}

} // namespace Source::Aircrafts::Instruments
