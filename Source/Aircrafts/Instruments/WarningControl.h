#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

#include <string>

namespace Engine {
class Animator;
}
namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Aircrafts::Instruments {

/// A landing warning shown while the aircraft is within a stretch of the route: its graphic's animator is
/// switched on when its object becomes active and off (back to its default state) when it becomes inactive.
class WarningControl : public Instrument {
public:
    ::Engine::Ref<::Engine::Animator> animator;

    /// World points; the warning stretch lies strictly between their x.
    virtual ::Engine::Vec2 WarningStartPos() const = 0;
    virtual ::Engine::Vec2 WarningEndPos() const = 0;
    virtual bool CanEnable() = 0;

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    bool IsWithinWarningBounds() const;
    /// Sets the animator's "Enable" only when it changes.
    void EnableWarning(bool enable);
    bool IsEnabled() const { return isEnabled; }
    const ::Engine::Ref<VehicleController>& Aircraft() const { return aircraft; }

    void OnActivated() override;
    void OnDeactivated() override;

protected:
    /// The stretch of the arrival the landing warnings watch, in the facing flown: from the approach box's far
    /// edge to the far end of the arrival airport. Zero points without a tracker.
    ::Engine::Vec2 ArrivalWindowStart() const;
    ::Engine::Vec2 ArrivalWindowEnd() const;
    /// 0 at the window's far edge (where the aircraft comes from), 1 at the runway's far end.
    float ArrivalProgress() const;
    /// Within the window and not flown by the landing autopilot.
    bool ApproachIsFlownByHand() const;

private:
    const std::string animParameterEnable = "Enable";
    bool isEnabled = false;
    ::Engine::Ref<VehicleController> aircraft;
};

} // namespace Source::Aircrafts::Instruments
