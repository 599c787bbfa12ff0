#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/Actor.h"
#include "Ovreline/Tools/Fsm/Transitional/TransitionalFsm.h"
#include "Source/Tutorial/TutorialStep.h"

#include <memory>
#include <string>

namespace Engine {
class Image;
}
namespace Source::Aircrafts {
class VehicleController;
namespace Instruments {
class EngineKey;
class InstrumentCluster;
class ObjectivesDisplay;
class Throttle;
class WingFlapsControls;
class Yoke;
} // namespace Instruments
} // namespace Source::Aircrafts
namespace Source::System {
class TutorialGameMode;
}

namespace Source::Tutorial {

/// The in-flight tutorial: one instruction panel per step, only the control the step teaches enabled, the aircraft
/// often frozen until the player has read and acted. A crash or leaving the level at any step fades to black and
/// starts the tutorial scene over. Spawned by the tutorial flight once its pre-flight card has gone; deactivated
/// when the player leaves the aircraft.
class TutorialRunner : public Ovreline::Core::Actor {
public:
    // Set by the runner's template in Content/Templates/Ui/TutorialRunnerScreen.cpp.
    Engine::Ref<Engine::SceneObject> levelAircraftPanel;
    Engine::Ref<Engine::SceneObject> approachAirportPanel;
    Engine::Ref<Engine::SceneObject> prepareForLandingPanel;
    Engine::Ref<Engine::SceneObject> autoLandingPanel;
    /// Throttle position that counts as full.
    float liftOffThrottleValue = 1;
    /// Air speed (m/s) at which the roll ends.
    float liftOffSpeed = 30;
    /// Share of the route after which the flaps are retracted even without the climb.
    float fallbackFlapsNoticeDistance = 0.35f;
    /// Height (m) after which the flaps are retracted.
    float flapsToZeroAltitude = 50;
    /// Vertical speed (m/s, about 100 ft/min) that counts as level flight.
    float levelledOutVerticalSpeed = 0.508f;
    /// Share of the route after which the levelling ends anyway.
    float keepGoingMessageDistance = 0.55f;
    /// Share of the route at which the landing is prepared.
    float prepForLandingDistance = 0.49f;
    /// Full-screen picture faded to black before the restart.
    Engine::Ref<Engine::Image> blinderImage;
    Engine::Ref<Engine::SceneObject> finisherPanel;
    Engine::Ref<Engine::SceneObject> engineOnPanel;
    Engine::Ref<Engine::SceneObject> flaps1Panel;
    Engine::Ref<Engine::SceneObject> fullThrottlePanel;
    Engine::Ref<Engine::SceneObject> startedMovingPanel;
    Engine::Ref<Engine::SceneObject> takeOffPanel;
    Engine::Ref<Engine::SceneObject> flaps0Panel;
    Engine::Ref<Engine::SceneObject> reachAltitude;

    /// Game seconds from a crash to the restart.
    static constexpr float RestartDelay = 2.5f;
    /// The autopilot step keeps the aircraft between these heights (m), else places it at the middle one.
    static constexpr float LowestApproachHeight = 30;
    static constexpr float HighestApproachHeight = 77;
    static constexpr float PlacedApproachHeight = 50;
    /// Height (m) at which the climb counts as done.
    static constexpr float ClimbedHeight = 60;

    TutorialRunner();

    void LateBeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

    /// Freezes the aircraft when asked, then shows the current panel.
    void EnablePanel(bool pauseSim);
    /// Unfreezes the aircraft when asked, then hides the current panel. Dismiss controls call it with true.
    void DisablePanel(bool resumeSim);

    /// The steps' machine, built at late begin-play; empty before.
    Ovreline::Tools::Fsm::Transitional::TransitionalFsm<TutorialStep>* StateMachine() const {
        return stateMachine.get();
    }
    TutorialStep CurrentStep() const { return stateMachine ? stateMachine->CurrentState() : TutorialStep{}; }
    /// The debug overlay's line for the current step.
    std::string StateLine() const;
    const Engine::Ref<Engine::SceneObject>& CurrentTutorialPanel() const { return currentTutorialPanel; }

private:
    void Prepare();
    void PrepareStates();
    void PrepareTransitions();
    /// The instruments of the cockpit on the screen: the aircraft shows the other one when the screen turns.
    void TakeInstruments();
    void Show(const Engine::Ref<Engine::SceneObject>& panel, bool frozen);
    void SetObjective(std::string term);
    void ClearObjective();
    void OfferAirportExit();
    Engine::Routine WaitAndRestart(float waiter);

    std::unique_ptr<Ovreline::Tools::Fsm::Transitional::TransitionalFsm<TutorialStep>> stateMachine;
    Engine::Ref<Aircrafts::VehicleController> aircraftData;
    Engine::Ref<Aircrafts::Instruments::InstrumentCluster> cockpit;
    Engine::Ref<Aircrafts::Instruments::Throttle> engineThrottle;
    Engine::Ref<Aircrafts::Instruments::WingFlapsControls> flapControls;
    Engine::Ref<Aircrafts::Instruments::Yoke> yoke;
    Engine::Ref<System::TutorialGameMode> gameMode;
    Engine::Ref<Aircrafts::Instruments::EngineKey> engineKey;
    Engine::Ref<Aircrafts::Instruments::ObjectivesDisplay> objectives;
    /// The objective shown, written again on the other cockpit's display when the screen turns.
    std::string objectiveTerm;
    Engine::Ref<Engine::SceneObject> currentTutorialPanel;
    Engine::RoutineHandle exitWaiter;
};

/// The name the runner's template is registered under; the menu's tutorial entries wait for it.
inline constexpr const char* TutorialRunnerTemplate = "TutorialRunner";

} // namespace Source::Tutorial
