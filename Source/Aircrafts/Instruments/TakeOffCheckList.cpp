/*
 * Keeps a list of take-off tasks and ticks them off from two sources: the engine item from an
 * event, the flaps, throttle and yoke items from polling in ProcessTick. Preparation looks up the
 * yoke and throttle of the same cluster, then either hides the whole list for a tutorial flight or
 * subscribes to the events and starts with clear toggles. The take-off event hides the scene
 * object. TransferData carries ticks and visibility over from another cluster's list, and
 * DestroyInstrument ends the subscriptions.
 */
#include "Source/Aircrafts/Instruments/TakeOffCheckList.h"

#include "Engine/Core/MathTools.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/Toggle.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Events/EngineEvents.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/Throttle.h"
#include "Source/Aircrafts/Instruments/Yoke.h"
#include "Source/Aircrafts/Tracking/Events/FlightEvents.h"
#include "Source/Aircrafts/Wings.h"
#include "Source/Ui/InFlight/CockpitFlightMode.h"

namespace Source::Aircrafts::Instruments {

namespace {

// The engine's approximate test, or above.
bool AtLeast(float value, float threshold) {
    // The approximate test lets a slider that stops a rounding error short of its end still count
    // as there.
    return value > threshold || ::Engine::MathTools::Approximately(value, threshold);
}

// Can only turn an item on, so a task stays ticked when its condition lapses, such as flaps raised
// again. Testing IsOn first keeps the per-frame polling from setting the toggle again.
void TickOff(const ::Engine::Ref<::Engine::Toggle>& item) {
    if (item && !item->IsOn()) {
        item->SetIsOn(true);
    }
}

bool IsOn(const ::Engine::Ref<::Engine::Toggle>& item) {
    return item && item->IsOn();
}

// Unlike TickOff this also clears, which resetting and transferring need.
void SetOn(const ::Engine::Ref<::Engine::Toggle>& item, bool on) {
    if (item) {
        item->SetIsOn(on);
    }
}

} // namespace

TakeOffCheckList::TakeOffCheckList() {
    ComponentTick().SetTickGroup(Ovreline::Ticking::TickGroup::Tick);
}

void TakeOffCheckList::BeginPlay() {
    // Set ahead of the base's BeginPlay, so that the flag is already in place when it runs.
    ComponentTick().SetStartWithTickEnabled(true);
    Instrument::BeginPlay();
}

void TakeOffCheckList::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    yoke = preparingCluster.GetInstrument<Yoke>();
    throttle = preparingCluster.GetInstrument<Throttle>();
    // One cockpit serves the fleet: the aircraft's own lift speed is its take-off speed.
    if (appropriateTakeOffSpeed <= 0) {
        // Reached only when no positive speed was configured; a template value above 0 wins over
        // the wings' figure.
        if (const auto wings = bodyControlModule.GetWings()) {
            appropriateTakeOffSpeed = wings->WingLiftMinSpeed();
        }
    }
    checklistContainerActive = true;
    CheckForGameMode();
}

void TakeOffCheckList::CheckForGameMode() {
    // The cockpit's world: instruments take theirs only at begin-play, after their preparation.
    if (Ui::InFlight::IsTutorialFlight(Cluster() ? Cluster()->GetWorld().TryGet() : nullptr)) {
        // Returning here skips SetupChecklist, so a tutorial flight's list does not subscribe to
        // the engine and take-off events in this call.
        checklistContainerActive = false;
        GetSceneObject().SetActive(false);
        return;
    }
    SetupChecklist();
}

void TakeOffCheckList::SetupChecklist() {
    // Dropping existing subscriptions first lets the setup run again without the handlers being
    // registered twice.
    UnregisterEvents();
    RegisterEvents();
    ResetToggles();
    SetCheckListActive(false);
}

void TakeOffCheckList::RegisterEvents() {
    // The flag mirrors the two registrations, so both are made or dropped together and repeated
    // calls do nothing.
    if (subscribed) {
        return;
    }
    Events::EngineOnEvent::Register(*this, &TakeOffCheckList::OnEngineTurnOnTriggers);
    Tracking::Events::TakeOffEvent::Register(*this, &TakeOffCheckList::OnPlaneTakeOff);
    subscribed = true;
}

void TakeOffCheckList::UnregisterEvents() {
    if (!subscribed) {
        return;
    }
    Events::EngineOnEvent::Unregister(*this, &TakeOffCheckList::OnEngineTurnOnTriggers);
    Tracking::Events::TakeOffEvent::Unregister(*this, &TakeOffCheckList::OnPlaneTakeOff);
    subscribed = false;
}

void TakeOffCheckList::DestroyInstrument() {
    UnregisterEvents();
}

void TakeOffCheckList::ResetToggles() {
    for (const auto& item : {engineOnToggle, flapsToggle, throttleToggle, yokeToggle}) {
        SetOn(item, false);
    }
}

// Switches only the picture and the task holder; the button handler and TransferData keep
// checklistActive themselves.
void TakeOffCheckList::SetCheckListActive(bool isActive) {
    if (checklistImage) {
        checklistImage->SetSprite(isActive ? checklistActiveSprite : checklistInactiveSprite);
    }
    if (checklistTaskTogglesHolder) {
        checklistTaskTogglesHolder->SetActive(isActive);
    }
}

void TakeOffCheckList::OnChecklistButtonClick() {
    checklistActive = !checklistActive;
    SetCheckListActive(checklistActive);
}

void TakeOffCheckList::OnEngineTurnOnTriggers(const Events::EngineOnEvent&) {
    TickOff(engineOnToggle);
}

void TakeOffCheckList::OnPlaneTakeOff(const Tracking::Events::TakeOffEvent&) {
    checklistContainerActive = false;
    GetSceneObject().SetActive(false);
}

// Copies off states as well as on, so ticks already made here are overwritten. A missing toggle on
// the other side reads as off. Without a list in the other cluster, this one stays as it is.
void TakeOffCheckList::TransferData(InstrumentCluster& from) {
    const auto other = from.GetInstrument<TakeOffCheckList>();
    if (!other) {
        return;
    }
    SetOn(engineOnToggle, IsOn(other->engineOnToggle));
    SetOn(flapsToggle, IsOn(other->flapsToggle));
    SetOn(throttleToggle, IsOn(other->throttleToggle));
    SetOn(yokeToggle, IsOn(other->yokeToggle));
    checklistActive = other->checklistActive;
    checklistContainerActive = other->checklistContainerActive;
    SetCheckListActive(checklistActive);
    // A list hidden by take-off stays hidden after the transfer, since the container flag travels
    // with it.
    GetSceneObject().SetActive(checklistContainerActive);
}

void TakeOffCheckList::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    Instrument::ProcessTick(deltaTime, tickGroup);
    const auto& bcm = Bcm();
    if (!bcm) {
        return;
    }
    if (AtLeast(static_cast<float>(bcm->FlapStage()), static_cast<float>(appropriateFlapValue))) {
        TickOff(flapsToggle);
    }
    // Pull and speed must hold in the same frame: pulling the yoke while still slow, then
    // releasing it before the take-off speed, ticks nothing.
    if (yoke && yoke->slider && AtLeast(yoke->slider->GetValue(), static_cast<float>(appropriateYokePullValue)) &&
        AtLeast(bcm->AirSpeed(), appropriateTakeOffSpeed)) {
        TickOff(yokeToggle);
    }
    // Compares with the slider's own maximum, so the test follows whatever range the throttle was
    // given.
    if (throttle && throttle->slider && AtLeast(throttle->slider->GetValue(), throttle->slider->GetMaxValue())) {
        TickOff(throttleToggle);
    }
}

} // namespace Source::Aircrafts::Instruments
