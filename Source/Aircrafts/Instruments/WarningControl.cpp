#include "Source/Aircrafts/Instruments/WarningControl.h"

#include "Engine/Ui/Animator.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/VehicleController.h"

namespace Source::Aircrafts::Instruments {

void WarningControl::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    aircraft = bodyControlModule.GetVehicleController();
}

bool WarningControl::IsWithinWarningBounds() const {
    if (!aircraft) {
        return false;
    }
    const float x = aircraft->GetSceneObject().GetPosition().x;
    return x > WarningStartPos().x && x < WarningEndPos().x;
}

void WarningControl::EnableWarning(bool enable) {
    if (enable == isEnabled) {
        return;
    }
    if (animator) {
        animator->SetBool(animParameterEnable, enable);
    }
    isEnabled = enable;
}

void WarningControl::OnActivated() {
    EnableWarning(true);
}

void WarningControl::OnDeactivated() {
    if (animator) {
        animator->Rebind();
    }
    EnableWarning(false);
}

} // namespace Source::Aircrafts::Instruments
