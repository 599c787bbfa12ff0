#pragma once

#include "Source/Aircrafts/Instruments/WarningControl.h"

namespace Source::Aircrafts::Instruments {

/// Too fast on the approach to the arrival: above the flaps' stress speed less half the wing's buffer zone.
class SpeedWarning : public WarningControl {
public:
    ::Engine::Vec2 WarningStartPos() const override { return ArrivalWindowStart(); }
    ::Engine::Vec2 WarningEndPos() const override { return ArrivalWindowEnd(); }
    bool CanEnable() override;
};

} // namespace Source::Aircrafts::Instruments
