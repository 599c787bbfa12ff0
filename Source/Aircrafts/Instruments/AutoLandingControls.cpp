/*
 * Runs the landing button as a small state machine whose transitions set the sprite, the chime,
 * the blinking and the ticking together. While the button ticks, it follows the landing
 * autopilot's CanEngage, and the airspace events can move it between ticks. A press in the Ready
 * state engages the autopilot and turns ticking off until another transition. Preparing subscribes
 * to the events and destroying unsubscribes, with a flag keeping the two paired.
 */
#include "Source/Aircrafts/Instruments/AutoLandingControls.h"

#include "Engine/Audio/SoundSource.h"
#include "Engine/Core/Color.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Ovreline/Tools/DebugGui.h"
#include "Ovreline/Tools/RoutineJobs.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Landing/LandingAutoPilot.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"

#include <fmt/format.h>

namespace Source::Aircrafts::Instruments {

using Ovreline::Ticking::TickGroup;
namespace FlightEvents = Tracking::Events;

AutoLandingControls::AutoLandingControls() {
    ComponentTick().SetTickGroup(TickGroup::Tick);
}

void AutoLandingControls::BeginPlay() {
    ComponentTick().SetStartWithTickEnabled(true);
    ControlButton::BeginPlay();
}

void AutoLandingControls::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    ControlButton::PrepareInstrument(bodyControlModule, preparingCluster);
    aircraft = bodyControlModule.GetVehicleController();
    // A new button is in None, so this passes the guard in ToInactiveState and sets the first
    // sprite, without a chime. A button that is already Inactive is left as it is.
    ToInactiveState(false);
    // The cockpit may be prepared more than once; the flag keeps each handler registered a single
    // time.
    if (!subscribed) {
        FlightEvents::EnteredAirportAirspaceEvent::Register(*this, &AutoLandingControls::OnAirportAirspaceEntered);
        FlightEvents::LeftAirportAirspaceEvent::Register(*this, &AutoLandingControls::OnAirportAirspaceLeft);
        subscribed = true;
    }
}

void AutoLandingControls::DestroyInstrument() {
    if (subscribed) {
        FlightEvents::EnteredAirportAirspaceEvent::Unregister(*this, &AutoLandingControls::OnAirportAirspaceEntered);
        FlightEvents::LeftAirportAirspaceEvent::Unregister(*this, &AutoLandingControls::OnAirportAirspaceLeft);
        subscribed = false;
    }
    // Stopped whether or not the button was subscribed, since the tick can start the blinking too.
    Ovreline::Tools::RoutineJobs::StopJob(blinkerRoutine);
}

void AutoLandingControls::TransferData(InstrumentCluster& from) {
    const auto other = from.GetInstrument<AutoLandingControls>();
    if (!other) {
        return;
    }
    // The state is replayed through the transitions rather than copied, so this button gets its
    // own sprite, blinker and tick setting. An Active state is only shown here; the autopilot is
    // not engaged a second time.
    switch (other->currentState) {
    case State::Inactive:
        ToInactiveState(true);
        break;
    case State::Ready:
        ToReadyState(true);
        break;
    case State::Active:
        ToActiveState();
        break;
    case State::None:
        break;
    }
}

void AutoLandingControls::OnButtonPressed() {
    const auto pilot = Bcm() ? Bcm()->GetLandingAutoPilot() : nullptr;
    // Ready may come from an airspace event before the tick has asked the autopilot: it is asked again here.
    if (currentState != State::Ready || !pilot || pilot->IsEngaged() || !pilot->CanEngage()) {
        return;
    }
    pilot->Engage();
    ToActiveState();
}

void AutoLandingControls::OnAirportAirspaceEntered(const FlightEvents::EnteredAirportAirspaceEvent&) {
    const auto tracker = Bcm() ? Bcm()->GetFlightTracker() : nullptr;
    // The departure airport has airspace too, so entering one counts only after the aircraft has
    // left the departure.
    if (tracker && tracker->LeftDepartureAirport() && Bcm()->GetLandingAutoPilot()) {
        ToReadyState(true);
    }
}

void AutoLandingControls::OnAirportAirspaceLeft(const FlightEvents::LeftAirportAirspaceEvent&) {
    ToInactiveState(true);
}

void AutoLandingControls::ProcessTick(float deltaTime, TickGroup tickGroup) {
    ControlButton::ProcessTick(deltaTime, tickGroup);
    const auto pilot = Bcm() ? Bcm()->GetLandingAutoPilot() : nullptr;
    if (!pilot) {
        // Prepared or not, without a landing autopilot nothing can engage.
        if (Bcm()) {
            // Repeating this each frame costs little: the transition returns at once when the
            // state is unchanged, so the chime sounds only on the change.
            ToInactiveState(true);
        }
        return;
    }
    // Two texts a frame are worth making only for a developer who sees them.
    if (Ovreline::Tools::DebugGui::Shown()) {
        // The limit falls in a straight line: an approach altitude of 300 at 0.25 of the approach
        // gives 225.
        const float legal = Bcm()->LandingApproachAltitude() * (1 - pilot->ApproachPercent());
        Ovreline::Tools::DebugGui::Print(fmt::format("Legal altitude: {}", legal), ::Engine::Color(0, 1, 0, 1));
        if (aircraft) {
            Ovreline::Tools::DebugGui::Print(
                fmt::format("Current altitude: {}", aircraft->GetSceneObject().GetPosition().y),
                ::Engine::Color(1, 0, 0, 1));
        }
    }
    if (pilot->CanEngage()) {
        ToReadyState(true);
    } else {
        ToInactiveState(true);
    }
}

void AutoLandingControls::ToInactiveState(bool playChime) {
    if (currentState == State::Inactive) {
        return;
    }
    currentState = State::Inactive;
    Ovreline::Tools::RoutineJobs::StopJob(blinkerRoutine);
    ShowSprite(inactiveButton);
    // Ticking must come back on here, because ToActiveState turned it off and the tick is what
    // finds the next chance to land.
    SetEnableTick(true);
    if (playChime) {
        PlayChime(deactivateChime);
    }
}

void AutoLandingControls::ToReadyState(bool playChime) {
    if (currentState == State::Ready) {
        return;
    }
    // The state is set before the job starts, because the loop in RunBlinker runs only while it is
    // Ready.
    currentState = State::Ready;
    Ovreline::Tools::RoutineJobs::RestartJob(RunBlinker(::Engine::Ref<AutoLandingControls>(this)), blinkerRoutine);
    SetEnableTick(true);
    if (playChime) {
        PlayChime(activateChime);
    }
}

void AutoLandingControls::ToActiveState() {
    if (currentState == State::Active) {
        return;
    }
    // The blinker goes first, so that it cannot put a ready sprite over the active one.
    Ovreline::Tools::RoutineJobs::StopJob(blinkerRoutine);
    currentState = State::Active;
    ShowSprite(activeButton);
    // Without this the next tick would ask CanEngage again and move the button out of Active while
    // the autopilot flies.
    SetEnableTick(false);
    PlayChime(engageChime);
}

// By reference: the routine outlives a button destroyed with its cockpit and then ends.
::Engine::Routine AutoLandingControls::RunBlinker(::Engine::Ref<AutoLandingControls> self) {
    bool gray = true;
    // Checked again after each wait, so a routine that wakes after the state has changed draws
    // nothing more. One full blink takes 0.45 + 0.75 = 1.2 seconds.
    while (self && self->currentState == State::Ready) {
        self->ShowSprite(gray ? self->readyButtonGray : self->readyButtonGreen);
        co_await ::Engine::WaitForSeconds{gray ? GraySeconds : GreenSeconds};
        gray = !gray;
    }
}

void AutoLandingControls::ShowSprite(const std::shared_ptr<const ::Engine::VectorSprite>& sprite) {
    if (!button) {
        return;
    }
    if (auto image = button->GetTargetGraphic().Cast<::Engine::Image>()) {
        image->SetSprite(sprite);
    }
}

void AutoLandingControls::PlayChime(const std::shared_ptr<const ::Engine::AudioClip>& clip) {
    if (chimes && clip) {
        chimes->SetClip(clip);
        chimes->Play();
    }
}

} // namespace Source::Aircrafts::Instruments
