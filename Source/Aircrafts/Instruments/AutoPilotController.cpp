/*
 * Connects the panel's buttons to the vertical-speed autopilot and shows that autopilot's state
 * and target. Clicks go to the autopilot held by the body control module, while the tick reads it
 * back, so the panel follows changes made elsewhere. UpdateSettings decides from the flight's
 * enhancements which of the two panels shows and whether the speed buttons respond. Preparing
 * wires the clicks and destroying removes them.
 */
#include "Source/Aircrafts/Instruments/AutoPilotController.h"

#include "Engine/Localisation/TranslationService.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Source/Aircrafts/Autopilot.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Tools/UnitConversions.h"
#include "Source/Ui/ClickWiring.h"

#include <cmath>

namespace Source::Aircrafts::Instruments {

using Ovreline::Ticking::TickGroup;

AutoPilotController::AutoPilotController() {
    ComponentTick().SetTickGroup(TickGroup::Tick);
    ComponentTick().SetStartWithTickEnabled(true);
}

// 0.1 metres per second is about 19.7 feet per minute, or 3.94 fives, which rounds to 4 and shows
// 20. A tie such as 12.5 feet gives 2.5 fives and shows 10.
int AutoPilotController::ShownFeetPerMinute(float metresPerSecond) {
    const float feet = Tools::UnitConversions::ToFeetPerMinute(metresPerSecond);
    return 5 * static_cast<int>(std::nearbyint(feet / 5));
}

void AutoPilotController::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    // Preparing a cockpit also lets go of an autopilot that was engaged, so the panel starts from
    // a known state.
    SetEngageAutoPilot(false);
    if (inactivePanel) {
        inactivePanel->SetActive(true);
    }
    if (activePanel) {
        activePanel->SetActive(false);
    }
    // Drops the listeners of an earlier preparation; otherwise one click would be handled twice.
    DestroyInstrument();
    // The handlers hold a reference and test it, since a click may arrive after the panel is gone.
    const ::Engine::Ref<AutoPilotController> self(*this);
    upListener = Ui::ListenToClicks(vSpeedUp, [self] {
        if (self) {
            self->OnSpeedUp();
        }
    });
    downListener = Ui::ListenToClicks(vSpeedDown, [self] {
        if (self) {
            self->OnSpeedDown();
        }
    });
    engageListener = Ui::ListenToClicks(activationButton, [self] {
        if (self) {
            self->EngageAutoPilot();
        }
    });
    isEnabled = true;
}

void AutoPilotController::DestroyInstrument() {
    Ui::UnlistenClicks(vSpeedUp, upListener);
    Ui::UnlistenClicks(vSpeedDown, downListener);
    Ui::UnlistenClicks(activationButton, engageListener);
}

void AutoPilotController::UpdateSettings() {
    const VehicleController* aircraft = Bcm() ? Bcm()->GetVehicleController().Get() : nullptr;
    // Read again at each call, because the enhancement can be switched after the cockpit was
    // prepared.
    hasPilot = aircraft != nullptr && aircraft->Enhancements().WithAutoPilot();
    if (activePanel) {
        activePanel->SetActive(hasPilot);
    }
    if (inactivePanel) {
        inactivePanel->SetActive(!hasPilot);
    }
    for (const auto& button : {vSpeedUp, vSpeedDown}) {
        if (button) {
            button->SetInteractable(hasPilot);
        }
    }
    const auto autopilot = Bcm() ? Bcm()->GetAutoPilot() : nullptr;
    // Losing the enhancement in flight must also release the autopilot, not just hide its panel.
    if (autopilot && autopilot->IsEngaged() && !hasPilot) {
        SetEngageAutoPilot(false);
    }
}

void AutoPilotController::SetEngageAutoPilot(bool engage) {
    if (const auto autopilot = Bcm() ? Bcm()->GetAutoPilot() : nullptr) {
        autopilot->SetEngageAutoPilot(engage);
    }
    // Shows what was asked for at once; if the autopilot's own state differs, the next tick
    // corrects the light and label.
    ShowEngaged(engage);
}

void AutoPilotController::ShowEngaged(bool engaged) {
    shownEngaged = engaged;
    if (buttonLabel) {
        buttonLabel->SetText(::Engine::TranslationService::Instance().GetTranslation(engaged ? "DISENGAGE" : "ENGAGE"));
    }
    if (controlLight) {
        controlLight->SetSprite(engaged ? lightOn : lightOff);
    }
}

void AutoPilotController::EngageAutoPilot() {
    const auto autopilot = Bcm() ? Bcm()->GetAutoPilot() : nullptr;
    // Toggles on the autopilot's own state, not on what the panel last showed, which may be a
    // frame behind.
    SetEngageAutoPilot(!(autopilot && autopilot->IsEngaged()));
}

void AutoPilotController::OnSpeedUp() {
    if (const auto autopilot = Bcm() ? Bcm()->GetAutoPilot() : nullptr) {
        autopilot->ChangeVerticalSpeed(0.1f);
    }
}

void AutoPilotController::OnSpeedDown() {
    if (const auto autopilot = Bcm() ? Bcm()->GetAutoPilot() : nullptr) {
        autopilot->ChangeVerticalSpeed(-0.1f);
    }
}

void AutoPilotController::Enable() {
    isEnabled = true;
}

void AutoPilotController::Disable() {
    // Stops the speed text only; the tick still keeps the light and label in step with the
    // autopilot.
    isEnabled = false;
    SetEngageAutoPilot(false);
}

void AutoPilotController::ProcessTick(float deltaTime, TickGroup tickGroup) {
    Instrument::ProcessTick(deltaTime, tickGroup);
    const auto autopilot = Bcm() ? Bcm()->GetAutoPilot() : nullptr;
    // The other cockpit, or the landing autopilot, may have let the autopilot go.
    if (autopilot && autopilot->IsEngaged() != shownEngaged) {
        ShowEngaged(autopilot->IsEngaged());
    }
    if (!isEnabled || !autopilot || !vSpeedLabel) {
        return;
    }
    const auto text = Tools::NumberToStringCache::GetFor(ShownFeetPerMinute(autopilot->TargetVerticalSpeed()));
    // The text is set only when it differs, so a steady target does not touch the label every
    // frame.
    if (text && vSpeedLabel->GetText() != *text) {
        vSpeedLabel->SetText(*text);
    }
}

} // namespace Source::Aircrafts::Instruments
