#pragma once

#include "Source/Aircrafts/Instruments/ShootingBaseClass.h"

namespace Source::Aircrafts::Instruments {

/// Held, the gun fires at the cannon's gun rate.
class BulletButton : public ShootingBaseClass {
public:
    void Shoot() override;
};

} // namespace Source::Aircrafts::Instruments
