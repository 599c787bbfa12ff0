/*
 * Turns the flap lever into a stage request and shows the answer in two rows of lights. A lever
 * move goes to the control module and lights the target row at once, while OnFrame polls the stage
 * the flaps have reached and lights the other row when it changes. PrepareInstrument has to run
 * first, as it sets the lever's range and connects its listener.
 */
#include "Source/Aircrafts/Instruments/WingFlapsControls.h"

#include "Engine/Ui/Image.h"
#include "Engine/Ui/Slider.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/Effects/SoundModule.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"

#include <cmath>

namespace Source::Aircrafts::Instruments {

int WingFlapsControls::CurrentValue() const {
    return slider ? static_cast<int>(slider->GetValue()) : 0;
}

void WingFlapsControls::OnFlapsSliderChanged(float newVal) {
    if (!Bcm()) {
        return;
    }
    const int stageNumber = static_cast<int>(std::floor(newVal));
    Bcm()->SetWingFlapStage(stageNumber);
    // Only a lever moved on the screen sounds: a cockpit taking over the position stays quiet.
    SetTargetStageLight(stageNumber, CockpitShown());
}

void WingFlapsControls::SetTargetStageLight(int stageNumber, bool withSound) {
    if (withSound && Bcm() && Bcm()->Sounds()) {
        const auto damage = Bcm()->GetDamage();
        // The servo is heard unless a damage module reports the flaps out of order; without a
        // damage module they count as working.
        if (!damage || damage->IsOperational(ComponentType::Flaps)) {
            Bcm()->Sounds()->PlayFlapsServo();
        }
    }
    Light(targetStage, stageNumber);
}

void WingFlapsControls::SetCurrentFlapStageLight(int stageNumber) {
    Light(stage, stageNumber);
    // Remembered even when Light ignores the number, so OnFrame doesn't repeat the call every
    // frame.
    lastFlapStage = stageNumber;
}

void WingFlapsControls::Light(std::array<::Engine::Ref<::Engine::Image>, 4>& row, int stageNumber) {
    // A stage outside 0 to 3 leaves the row as it was instead of darkening it.
    if (stageNumber < 0 || stageNumber >= static_cast<int>(row.size())) {
        return;
    }
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        if (row[static_cast<std::size_t>(i)]) {
            row[static_cast<std::size_t>(i)]->SetSprite(i == stageNumber ? stageActiveSprite : stageInactiveSprite);
        }
    }
}

void WingFlapsControls::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    if (slider) {
        slider->SetMinValue(0);
        slider->SetMaxValue(static_cast<float>(bodyControlModule.WingFlapsStages()));
        slider->SetDirection(::Engine::SliderDirection::TopToBottom);
        slider->SetWholeNumbers(true);
        // Added after the range is set, so value changes from that setup don't reach the handler.
        slider->ValueChanged().Add([self = ::Engine::Ref<WingFlapsControls>(*this)](float value) {
            if (self) {
                self->OnFlapsSliderChanged(value);
            }
        });
    }
    SetTargetStageLight(bodyControlModule.FlapStage(), false);
}

void WingFlapsControls::TransferData(InstrumentCluster& from) {
    auto other = from.GetInstrument<WingFlapsControls>();
    if (!other || !slider) {
        return;
    }
    slider->SetValue(static_cast<float>(other->CurrentValue()));
    // A lever locked in the other cockpit, as during an automatic landing, stays locked here.
    if (other->slider) {
        slider->SetInteractable(other->slider->GetInteractable());
    }
}

void WingFlapsControls::Enable() {
    if (slider) {
        slider->SetInteractable(true);
    }
}

void WingFlapsControls::Disable() {
    if (slider) {
        slider->SetInteractable(false);
    }
}

void WingFlapsControls::OnFrame() {
    if (!Bcm()) {
        return;
    }
    const int reached = Bcm()->FlapStage();
    if (reached != lastFlapStage) {
        SetCurrentFlapStageLight(reached);
    }
}

} // namespace Source::Aircrafts::Instruments
