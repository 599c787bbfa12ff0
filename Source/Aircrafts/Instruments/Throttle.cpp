/*
 * Turns the position of a slider into an engine rpm request. Slider changes arrive through the
 * handler added at preparation, while OverrideThrottle moves the slider from code and then sends
 * the request itself. Without a slider the methods fall back to fixed values or do nothing.
 */
#include "Source/Aircrafts/Instruments/Throttle.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Ui/Slider.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"

#include <cmath>

namespace Source::Aircrafts::Instruments {

float Throttle::CurrentValue() const {
    return slider ? slider->GetValue() : 0.0f;
}

void Throttle::SetCurrentValue(float value) {
    if (slider) {
        slider->SetValue(value);
    }
}

float Throttle::MaxValue() const {
    return slider ? slider->GetMaxValue() : 1.0f;
}

void Throttle::SetThrottleToEngine() {
    if (!Bcm() || !slider) {
        return;
    }
    const int idle = Bcm()->EngineIdleRpm();
    const int redline = Bcm()->EngineRedlineRpm();
    // Clamping keeps the request between idle and redline. With idle 600 and redline 2700, a lever
    // at 0.5 gives 0.5 * 2100 + 600 = 1650 rpm; fractions are rounded down.
    const float share = ::Engine::MathTools::Clamp01(slider->GetValue());
    Bcm()->ChangeEngineRpm(
        static_cast<int>(std::floor(share * static_cast<float>(redline - idle) + static_cast<float>(idle))));
}

void Throttle::OverrideThrottle(float value) {
    if (slider) {
        slider->SetValue(::Engine::MathTools::Clamp01(value));
    }
    // Called directly, so the request does not depend on the slider reporting a change, for
    // instance when it already stood at this value.
    SetThrottleToEngine();
}

void Throttle::ThrottleSliderChanged() {
    SetThrottleToEngine();
}

void Throttle::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    if (!slider) {
        return;
    }
    // The range is set before the handler is added, so these two calls cannot reach the engine
    // through it.
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->ValueChanged().Add([self = ::Engine::Ref<Throttle>(*this)](float) {
        // The slider holds the callback, so the captured reference is tested before each use.
        if (self) {
            self->ThrottleSliderChanged();
        }
    });
}

void Throttle::TransferData(InstrumentCluster& from) {
    auto other = from.GetInstrument<Throttle>();
    if (!other || !other->slider || !slider) {
        return;
    }
    slider->SetValue(other->slider->GetValue());
    // The lock state travels with the position, so a lever disabled in the other cluster is
    // disabled here too.
    slider->SetInteractable(other->slider->GetInteractable());
}

void Throttle::Enable() {
    if (slider) {
        slider->SetInteractable(true);
        slider->SetMinValue(0);
        slider->SetMaxValue(1);
    }
}

void Throttle::Disable() {
    if (slider) {
        slider->SetInteractable(false);
    }
}

} // namespace Source::Aircrafts::Instruments
