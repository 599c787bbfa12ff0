/*
 * Decides when a hand-flown approach is too fast: with a stress speed of 50 and a buffer of 10,
 * above 45.
 */
#include "Source/Aircrafts/Instruments/SpeedWarning.h"

#include "Source/Aircrafts/BodyControlModule.h"

namespace Source::Aircrafts::Instruments {

bool SpeedWarning::CanEnable() {
    // Without Bcm() both window ends are equal, so the first test fails before the dereference.
    return ApproachIsFlownByHand() &&
           Bcm()->AirSpeed() > Bcm()->FlapStressSpeed() - 0.5f * Bcm()->WingLiftBufferZoneSpeed();
}

} // namespace Source::Aircrafts::Instruments
