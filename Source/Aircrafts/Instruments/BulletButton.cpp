/*
 * Passes each shot to the aircraft's board cannon, reached through the body control module.
 */
#include "Source/Aircrafts/Instruments/BulletButton.h"

#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Combat/BoardCannon.h"

namespace Source::Aircrafts::Instruments {

void BulletButton::Shoot() {
    Bcm()->BoardCannon()->ShootGun();
}

} // namespace Source::Aircrafts::Instruments
