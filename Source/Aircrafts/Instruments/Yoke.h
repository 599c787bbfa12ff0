#pragma once

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Loop/RoutineHost.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

namespace Engine {
class Slider;
class PointerEventTrigger;
} // namespace Engine

namespace Source::Aircrafts::Instruments {

/// The pitch lever, −1 (pushed up: nose down) .. 1 (pulled down: nose up), springing back to the middle when let go.
class Yoke : public Instrument {
public:
    ::Engine::Ref<::Engine::Slider> slider;
    /// Taken from the aircraft's tuning when prepared, so one cockpit serves every aircraft.
    ::Engine::AnimationCurve pitchSliderResponseCurve = ::Engine::AnimationCurve::Linear(-1, -1, 1, 1);
    /// Slider units per second.
    float yokeResetSpeed = 10;
    ::Engine::Ref<::Engine::PointerEventTrigger> eventTrigger;

    float CurrentValue() const;
    void OnBeginDrag();
    void OnStopDrag();
    bool IsReturning() const { return returning; }

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void OnFrame() override;

private:
    ::Engine::Routine ReturnYoke();

    ::Engine::RoutineHandle yokeResetRoutine;
    bool returning = false;
};

} // namespace Source::Aircrafts::Instruments
