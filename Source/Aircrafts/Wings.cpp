/*
 * Computes lift and drag on demand from the air speed and attitude held by the body control
 * module. Flaps are optional and add nothing when absent.
 */
#include "Source/Aircrafts/Wings.h"

#include "Engine/Core/MathTools.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/WingFlaps.h"

namespace Source::Aircrafts {

using namespace ::Engine::MathTools;

float Wings::WingEffectFactor() const {
    return tuning.liftCurve.Evaluate(InverseLerp(tuning.wingLiftMinSpeed, tuning.wingLiftMaxSpeed, bcm->AirSpeed()));
}

float Wings::WingStall() const {
    return tuning.wingStallCurve.Evaluate(bcm->AbsBodyUpOrientation());
}

float Wings::WingLift() const {
    const float e = WingEffectFactor() - WingStall();
    const float uplift = flaps ? flaps->Uplift() : 0.0f;
    // The factor e counts twice for the flaps: e = 0.5, maxLift 10 and uplift 4 give 0.5 * 12 = 6;
    // a negative e gives 0.
    return Clamp01(e) * (tuning.maxLift + e * uplift);
}

float Wings::WingDragForce() const {
    const float flapDrag = flaps ? flaps->FlapDragForce() : 0.0f;
    return WingStall() *
               Lerp(0, tuning.maxWingDrag, tuning.wingDragActivationCurve.Evaluate(bcm->BodyUpOrientation())) +
           flapDrag;
}

float Wings::WingFlapStressSpeed() const {
    return flaps ? flaps->StressSpeed() : 0.0f;
}

} // namespace Source::Aircrafts
