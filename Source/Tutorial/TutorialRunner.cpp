/*
 * Teaches a whole flight, from starting the engine to landing, as a state machine ticked once per
 * actor tick. Entering a state shows its panel, may freeze the simulation and unlocks the control
 * being taught; leaving it hides the panel and resumes the flight. Transitions mostly read the
 * aircraft and its flight tracker, so progress follows what the aircraft does. A crash or leaving
 * the bounds leads to Repeat, which fades to black and reloads the scene.
 */
#include "Source/Tutorial/TutorialRunner.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/MathTools.h"
#include "Engine/Ui/Image.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Tools/DebugGui.h"
#include "Ovreline/Tools/Interpolator.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/Instruments/EngineKey.h"
#include "Source/Aircrafts/Instruments/FlipButton.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/Instruments/ObjectivesDisplay.h"
#include "Source/Aircrafts/Instruments/Throttle.h"
#include "Source/Aircrafts/Instruments/WingFlapsControls.h"
#include "Source/Aircrafts/Instruments/Yoke.h"
#include "Source/Aircrafts/Landing/LandingAutoPilot.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Analytics/IAnalyticsManager.h"
#include "Source/System/IAirportScreen.h"
#include "Source/System/TutorialGameMode.h"
#include "Source/Tools/InterfaceOf.h"
#include "Source/Tools/ServiceInstance.h"

#include <cmath>

namespace Source::Tutorial {

namespace {

using Step = TutorialStep;

// Looked up at each use; the result can be null, so callers test it before reporting.
std::shared_ptr<Analytics::IAnalyticsManager> Analytics() {
    return Tools::ServiceInstance<Analytics::IAnalyticsManager>::Get();
}

} // namespace

// The state machine advances only from ProcessTick, so ticking has to be on from the start.
TutorialRunner::TutorialRunner() {
    ActorTick().SetStartWithTickEnabled(true);
}

// The order matters: the machine must exist before states are added to it, and Prepare must have
// found the aircraft before PrepareTransitions copies the reference into its conditions.
void TutorialRunner::LateBeginPlay() {
    Actor::LateBeginPlay();
    stateMachine = std::make_unique<Ovreline::Tools::Fsm::Transitional::TransitionalFsm<TutorialStep>>();
    Prepare();
    PrepareStates();
    PrepareTransitions();
    stateMachine->SetDefaultState(Step::StartEngine);
    stateMachine->Prepare();
}

void TutorialRunner::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    Actor::ProcessTick(deltaTime, tickGroup);
    if (!stateMachine || !aircraftData) {
        return;
    }
    // The active cockpit can change during a step, for instance between portrait and landscape.
    // The instruments are taken again before the tick so that state actions and conditions read
    // the current cockpit.
    if (aircraftData->InstrumentCluster() != cockpit) {
        TakeInstruments();
    }
    stateMachine->Tick();
    Ovreline::Tools::DebugGui::Print(StateLine(), Ovreline::Tools::DebugGui::Grey);
}

std::string TutorialRunner::StateLine() const {
    return "Current State: " + Engine::EnumToString(CurrentStep());
}

// Finds the aircraft and puts the controls and the airport screen into their starting state.
// Without an aircraft it stops early, and ProcessTick then never runs the machine.
void TutorialRunner::Prepare() {
    gameMode = GetGameMode<System::TutorialGameMode>();
    aircraftData = gameMode ? gameMode->ActiveAircraft() : Engine::Ref<Aircrafts::VehicleController>();
    if (!aircraftData) {
        Engine::Log::Warning("The tutorial has no aircraft to teach on.");
        return;
    }
    TakeInstruments();
    // Until its step, a control the tutorial teaches is left alone; the flip button is never offered.
    for (const auto& shown : {aircraftData->PortraitCockpit(), aircraftData->LandscapeCockpit()}) {
        if (!shown) {
            continue;
        }
        if (const auto flip = shown->GetInstrument<Aircrafts::Instruments::FlipButton>()) {
            flip->Disable();
        }
        for (const auto& control : shown->Instruments()) {
            if (control.Cast<Aircrafts::Instruments::Throttle>() ||
                control.Cast<Aircrafts::Instruments::WingFlapsControls>() ||
                control.Cast<Aircrafts::Instruments::EngineKey>()) {
                control->Disable();
            }
        }
    }
    // An aircraft can only have come from the game mode, so gameMode is not empty here.
    if (auto* airport = Tools::InterfaceOf<System::IAirportScreen>(gameMode->AirportUiObject())) {
        airport->HideDeparturePanel();
        airport->HideExitButton();
        airport->DisableExitButton();
        airport->DisableDeparturePanelButtons();
    }
}

// Without a cockpit every instrument reference is emptied, which is why the code using them checks
// each one first.
void TutorialRunner::TakeInstruments() {
    using namespace Aircrafts::Instruments;
    cockpit = aircraftData->InstrumentCluster();
    engineThrottle = cockpit ? cockpit->GetInstrument<Throttle>() : Engine::Ref<Throttle>();
    flapControls = cockpit ? cockpit->GetInstrument<WingFlapsControls>() : Engine::Ref<WingFlapsControls>();
    yoke = cockpit ? cockpit->GetInstrument<Yoke>() : Engine::Ref<Yoke>();
    engineKey = cockpit ? cockpit->GetInstrument<EngineKey>() : Engine::Ref<EngineKey>();
    objectives = cockpit ? cockpit->GetInstrument<ObjectivesDisplay>() : Engine::Ref<ObjectivesDisplay>();
    // The newly taken display has not been given the current objective, so it is sent again.
    if (objectives && !objectiveTerm.empty()) {
        objectives->SetText(objectiveTerm, true);
    }
}

// Each state gets an enter, a tick and a leave action. They read the instruments through `this`
// when they run, not when they are added, so a cockpit change needs no new states. A state that
// shows its panel with `true` freezes the flight and must leave through hideResume; one that uses
// `false` leaves through hide.
void TutorialRunner::PrepareStates() {
    auto& fsm = *stateMachine;
    const auto enable = [](const auto& control) {
        if (control) {
            control->Enable();
        }
    };
    const auto disable = [](const auto& control) {
        if (control) {
            control->Disable();
        }
    };
    const auto hide = [this] { DisablePanel(false); };
    const auto hideResume = [this] { DisablePanel(true); };

    fsm.AddState(
        Step::StartEngine,
        [=, this] {
            enable(engineKey);
            Show(engineOnPanel, false);
        },
        {},
        [=, this] {
            disable(engineKey);
            hide();
        });
    fsm.AddState(
        Step::FlapsToStage1,
        [=, this] {
            Show(flaps1Panel, false);
            enable(flapControls);
        },
        [=, this] {
            // The step ends when the body reports flap stage 1, not when the lever does. Locking
            // the lever at 1 keeps the player from moving it on in the meantime.
            if (flapControls && flapControls->CurrentValue() == 1) {
                disable(flapControls);
            }
        },
        [=, this] {
            hide();
            disable(flapControls);
        });
    // Once this step is left, the throttle stays locked until PrepareForLanding enables it again.
    fsm.AddState(
        Step::FullThrottle,
        [=, this] {
            Show(fullThrottlePanel, false);
            enable(engineThrottle);
        },
        {},
        [=, this] {
            hide();
            disable(engineThrottle);
        });
    fsm.AddState(
        Step::StartedMoving, [this] { Show(startedMovingPanel, true); }, {}, hideResume);
    fsm.AddState(
        Step::TakeOff, [this] { Show(takeOffPanel, true); },
        [=, this] {
            // The flight stays frozen until the yoke reads at least 0.3, so 0.2 keeps the panel
            // up. This only resumes the flight; the step itself ends by its transition.
            if (yoke && yoke->CurrentValue() >= 0.3f) {
                hideResume();
            }
        },
        [=] {
            if (const auto analytics = Analytics()) {
                analytics->TriggerTutorialTakeOffStepsCompletedEvent(true);
            }
            // Repeated on leaving, because the step can also end without that pull on the yoke,
            // and the flight must not stay frozen.
            hideResume();
        });
    fsm.AddState(
        Step::FlapsToStage0,
        [=, this] {
            enable(flapControls);
            Show(flaps0Panel, true);
        },
        [=, this] {
            // The same lock as in FlapsToStage1, with 0 as the target.
            if (flapControls && flapControls->CurrentValue() == 0) {
                disable(flapControls);
            }
        },
        hideResume);
    // The height in the text is only words: the transition compares the aircraft's y with
    // ClimbedHeight, so a change to one needs a look at the other.
    fsm.AddState(
        Step::ReachAltitude,
        [this] {
            Show(reachAltitude, true);
            SetObjective("Reach altitude of about 2000 ft");
        },
        {},
        [=, this] {
            hideResume();
            ClearObjective();
        });
    fsm.AddState(
        Step::LevelAircraft,
        [this] {
            Show(levelAircraftPanel, true);
            SetObjective("Level the aircraft by dragging the yoke");
        },
        [=, this] {
            // The opposite pull to TakeOff: -0.3 or lower resumes the flight, while the step goes
            // on until the aircraft has levelled out.
            if (yoke && yoke->CurrentValue() <= -0.3f) {
                hideResume();
            }
        },
        [=, this] {
            hideResume();
            ClearObjective();
        });
    fsm.AddState(
        Step::TowardsTarget,
        [this] {
            Show(approachAirportPanel, true);
            SetObjective("Keep flying in this direction");
        },
        {},
        [=, this] {
            hideResume();
            ClearObjective();
        });
    fsm.AddState(
        Step::PrepareForLanding,
        [=, this] {
            Show(prepareForLandingPanel, true);
            enable(engineThrottle);
            SetObjective("Reach an altitude between 1000 and 2500 feet");
        },
        [=, this] {
            // Closing the throttle to 0.45 or less resumes the flight; the control stays enabled
            // afterwards for the approach.
            if (engineThrottle && engineThrottle->CurrentValue() <= 0.45f) {
                hideResume();
            }
        },
        [=, this] {
            if (const auto analytics = Analytics()) {
                analytics->TriggerTutorialFlyingStepsCompletedEvent(true);
            }
            hideResume();
            ClearObjective();
        });
    fsm.AddState(
        Step::UseLandingAutoPilot,
        [this] {
            Show(autoLandingPanel, true);
            Engine::SceneObject& body = aircraftData->GetSceneObject();
            const Engine::Vec2 at = body.GetPosition();
            // An aircraft outside the approach band is moved to PlacedApproachHeight, keeping its
            // x and rotation; one exactly on a limit is left where it is. Show has already asked
            // for the pause at this point.
            if (at.y > HighestApproachHeight || at.y < LowestApproachHeight) {
                body.SetPose({at.x, PlacedApproachHeight}, body.GetRotation());
            }
        },
        {}, hideResume);
    // Has no panel and does not freeze the flight; the objective text alone guides the player
    // until the aircraft stands still.
    fsm.AddState(
        Step::LandAtTargetAirport, [this] { SetObjective("Land at the airport!"); }, {}, [this] { ClearObjective(); });
    // No transition of its own leads out of this state, so the lesson rests here with the
    // airport's exit on offer; only the two conditions for Repeat still apply.
    fsm.AddState(
        Step::Congrats,
        [this] {
            Show(finisherPanel, true);
            OfferAirportExit();
            if (const auto analytics = Analytics()) {
                analytics->TriggerTutorialCompletedSuccessfulEvent(true);
            }
        },
        {}, hideResume);
    fsm.AddState(Step::Repeat,
                 [this] {
                     // Stopping the earlier routine first leaves at most one fade and reload
                     // pending.
                     StopRoutine(exitWaiter);
                     exitWaiter = StartRoutine(WaitAndRestart(RestartDelay));
                 },
                 {}, {});
}

// Adds the conditions that move the lesson on. Each one holds its own copy of the aircraft
// reference, while `bcm` and `tracker` go through the member and dereference it unchecked.
void TutorialRunner::PrepareTransitions() {
    auto& fsm = *stateMachine;
    const auto& aircraft = aircraftData;
    const auto bcm = [this]() -> const Aircrafts::BodyControlModule& { return *aircraftData->Bcm(); };
    const auto tracker = [this]() -> const Aircrafts::Tracking::FlightTracker& {
        return *aircraftData->FlightTracker();
    };
    // These two apply from any state and are added even without an aircraft, so they test the
    // reference before using it. The conditions after the early return rely on there being one.
    fsm.AddAnyTransition(Step::Repeat, [aircraft] { return aircraft && aircraft->HasCrashed(); });
    fsm.AddAnyTransition(Step::Repeat, [=] { return aircraft && tracker().IsOutOfBounds(); });
    if (!aircraft) {
        return;
    }

    fsm.AddTransition(Step::StartEngine, Step::FlapsToStage1, [=] { return bcm().EngineRunning(); });
    fsm.AddTransition(Step::FlapsToStage1, Step::FullThrottle, [=] { return bcm().FlapStage() == 1; });
    // Reads the lever in the current cockpit, not the engine; a cockpit without a throttle never
    // meets this.
    fsm.AddTransition(Step::FullThrottle, Step::StartedMoving,
                      [this] { return engineThrottle && engineThrottle->CurrentValue() >= liftOffThrottleValue; });
    fsm.AddTransition(Step::StartedMoving, Step::TakeOff, [=, this] { return bcm().AirSpeed() >= liftOffSpeed; });
    // Any of three things asks for the flaps to come up: a normal climb past the set altitude,
    // flaps already under stress, or enough of the flight covered. The last keeps the lesson
    // moving when the player stays low.
    fsm.AddTransition(Step::TakeOff, Step::FlapsToStage0, [=, this] {
        const auto damage = bcm().GetDamage();
        return (tracker().IsAirborne() && bcm().Altitude() >= flapsToZeroAltitude) ||
               (damage && damage->IsUnderStress(Aircrafts::ComponentType::Flaps)) ||
               tracker().TotalFlightProgress() >= fallbackFlapsNoticeDistance;
    });
    fsm.AddTransition(Step::FlapsToStage0, Step::ReachAltitude, [=] { return bcm().FlapStage() == 0; });
    fsm.AddTransition(Step::ReachAltitude, Step::LevelAircraft,
                      [aircraft] { return aircraft->GetSceneObject().GetPosition().y >= ClimbedHeight; });
    // Ends either on distance, with the aircraft airborne and its flaps up, or on level flight.
    // The absolute value treats a slow climb and a slow descent alike, and IsSimulated() keeps a
    // reading from a halted simulation from counting.
    fsm.AddTransition(Step::LevelAircraft, Step::TowardsTarget, [=, this] {
        return (tracker().IsAirborne() && bcm().FlapStage() == 0 &&
                tracker().TotalFlightProgress() > keepGoingMessageDistance) ||
               (std::fabs(bcm().VerticalSpeed()) <= levelledOutVerticalSpeed && bcm().IsSimulated());
    });
    fsm.AddTransition(Step::TowardsTarget, Step::PrepareForLanding,
                      [=, this] { return tracker().TotalFlightProgress() >= prepForLandingDistance; });
    // Waits until the autopilot can engage, so the player is not told to use it too early.
    fsm.AddTransition(Step::PrepareForLanding, Step::UseLandingAutoPilot, [=] {
        const auto landing = bcm().GetLandingAutoPilot();
        return tracker().IsApproachingArrivalCity() && landing && landing->CanEngage();
    });
    fsm.AddTransition(Step::UseLandingAutoPilot, Step::LandAtTargetAirport, [=] {
        const auto landing = bcm().GetLandingAutoPilot();
        return landing && landing->IsEngaged();
    });
    // Both parts are needed: an aircraft still rolling after touchdown is grounded but has not
    // finished landing.
    fsm.AddTransition(Step::LandAtTargetAirport, Step::Congrats,
                      [=] { return !tracker().IsMoving() && aircraft->IsGrounded(); });
}

// The pause comes before the panel check, so a state whose panel is missing still freezes the
// flight and only logs a warning.
void TutorialRunner::EnablePanel(bool pauseSim) {
    if (pauseSim && aircraftData) {
        aircraftData->PauseSimulation(false);
    }
    if (!currentTutorialPanel) {
        Engine::Log::Warning("No current panel set to enable it.");
        return;
    }
    currentTutorialPanel->SetActive(true);
}

// Resumes before checking the panel, matching EnablePanel, so a missing panel cannot leave the
// flight frozen. The panel reference is kept, which lets a tick action and the leave action both
// call this for the same panel.
void TutorialRunner::DisablePanel(bool resumeSim) {
    if (resumeSim && aircraftData) {
        aircraftData->ResumeSimulation();
    }
    if (!currentTutorialPanel) {
        Engine::Log::Warning("No current panel set to disable it.");
        return;
    }
    currentTutorialPanel->SetActive(false);
}

// The previous panel is not hidden here; that is left to the leave action of the state that showed
// it.
void TutorialRunner::Show(const Engine::Ref<Engine::SceneObject>& panel, bool frozen) {
    currentTutorialPanel = panel;
    EnablePanel(frozen);
}

// The term is stored even without a display, so TakeInstruments can show it once a cockpit has
// one.
void TutorialRunner::SetObjective(std::string term) {
    objectiveTerm = std::move(term);
    if (objectives) {
        objectives->SetText(objectiveTerm, true);
    }
}

void TutorialRunner::ClearObjective() {
    // Without this, the next cockpit change would bring the finished objective back.
    objectiveTerm.clear();
    if (objectives) {
        objectives->ClearText(true);
    }
}

// Undoes what Prepare did to the exit button; the departure panel stays as Prepare left it.
void TutorialRunner::OfferAirportExit() {
    if (auto* airport = gameMode ? Tools::InterfaceOf<System::IAirportScreen>(gameMode->AirportUiObject()) : nullptr) {
        airport->EnableExitButton();
        airport->ShowExitButton();
    }
}

// Fades the blinder to opaque over `waiter` seconds, then reloads the scene. Without an image the
// wait and the reload still happen.
Engine::Routine TutorialRunner::WaitAndRestart(float waiter) {
    Ovreline::Tools::Interpolator fade(waiter);
    fade.StartFade01(true);
    const Engine::Color start(0, 0, 0, 0);
    const Engine::Color end(0, 0, 0, 1);
    const auto paint = [this](Engine::Color color) {
        if (blinderImage) {
            blinderImage->SetColor(color);
        }
    };
    while (!fade.IsDone()) {
        // Both colours are black, so only the alpha changes: at s = 0.25 it is 0.25. The clamp
        // keeps it within 0 to 1.
        const float s = Engine::MathTools::Clamp01(fade.SampleEaseIn());
        paint(Engine::Color(start.r + (end.r - start.r) * s, start.g + (end.g - start.g) * s,
                            start.b + (end.b - start.b) * s, start.a + (end.a - start.a) * s));
        co_await Engine::WaitForNextFrame{};
    }
    // The loop can end before a sample reaches 1, so full black is set before the reload.
    paint(end);
    Ovreline::Core::LevelManager::ReloadActiveScene();
}

} // namespace Source::Tutorial
