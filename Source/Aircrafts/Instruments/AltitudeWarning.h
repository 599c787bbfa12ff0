#pragma once

#include "Source/Aircrafts/Instruments/WarningControl.h"

namespace Source::Aircrafts::Instruments {

/// Too high on the approach to the arrival: the allowed height falls from the hub's approach altitude at the
/// approach box's far edge to nothing at the runway's far end.
class AltitudeWarning : public WarningControl {
public:
    ::Engine::Vec2 WarningStartPos() const override { return ArrivalWindowStart(); }
    ::Engine::Vec2 WarningEndPos() const override { return ArrivalWindowEnd(); }
    bool CanEnable() override;
};

} // namespace Source::Aircrafts::Instruments
