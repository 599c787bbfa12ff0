/*
 * Feeds the pitch lever's position, shaped by the aircraft's response curve, to the control module
 * each frame, and brings the lever back to the middle once it is let go. The return is a routine
 * moving the slider itself, so OnFrame sends the easing pitch without knowing whether a hand or
 * the routine moves it.
 */
#include "Source/Aircrafts/Instruments/Yoke.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/Slider.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Data/AircraftTemplateData.h"

namespace Source::Aircrafts::Instruments {

float Yoke::CurrentValue() const {
    return slider ? slider->GetValue() : 0.0f;
}

void Yoke::OnBeginDrag() {
    Ovreline::Tools::RoutineJobs::StopJob(yokeResetRoutine);
    // Cleared here because a stopped routine doesn't reach its own last line.
    returning = false;
}

void Yoke::OnStopDrag() {
    Ovreline::Tools::RoutineJobs::RestartJob(ReturnYoke(), yokeResetRoutine);
}

void Yoke::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    auto controller = bodyControlModule.GetVehicleController();
    if (controller && controller->VehicleData() && controller->VehicleData()->Template()) {
        pitchSliderResponseCurve = controller->VehicleData()->Template()->controls.yokeResponse;
    }
    if (slider) {
        slider->SetMinValue(-1);
        slider->SetMaxValue(1);
        slider->SetDirection(::Engine::SliderDirection::TopToBottom);
    }
}

void Yoke::OnFrame() {
    if (Bcm() && slider) {
        Bcm()->ChangePitch(pitchSliderResponseCurve.Evaluate(slider->GetValue()));
    }
}

::Engine::Routine Yoke::ReturnYoke() {
    returning = true;
    while (slider) {
        if (::Engine::MathTools::Approximately(slider->GetValue(), 0)) {
            slider->SetValue(0);
            break;
        }
        // At 10 units per second and a 0.02 s frame each step is 0.2, so a lever at 1 is back in
        // five frames.
        slider->SetValue(
            ::Engine::MathTools::MoveTowards(slider->GetValue(), 0, yokeResetSpeed * ::Engine::Time::Delta()));
        co_await ::Engine::WaitForNextFrame{};
    }
    returning = false;
}

} // namespace Source::Aircrafts::Instruments
