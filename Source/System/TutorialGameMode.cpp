/*
 * Ties a tutorial runner to a fixed-route flight: the callback from AfterCard spawns it, and a
 * click on the airport screen's exit button or OnExitAircraft deactivates it. The deactivated
 * runner stays referenced, so a later spawn call adds no second one.
 */
#include "Source/System/TutorialGameMode.h"

#include "Ovreline/Core/World.h"
#include "Source/System/IAirportScreen.h"
#include "Source/Tools/InterfaceOf.h"

namespace Source::System {

void TutorialGameMode::BeforeBorrowing() {
    if (AircraftData() != nullptr) {
        AircraftData()->SetSelectedAircraftData(AircraftData()->GetById(TutorialAircraftId));
    }
}

void TutorialGameMode::AfterSetUp() {
    if (const auto* airport = Tools::InterfaceOf<IAirportScreen>(AirportUiObject())) {
        exitButton = airport->ExitButton();
    }
    // Without an airport screen exitButton stays empty, no listener is added and exitListener
    // keeps its 0.
    if (exitButton) {
        exitListener = exitButton->Clicked().Add([self = Engine::Ref(*this)] {
            if (self) {
                self->DisableTutorialHandler();
            }
        });
    }
}

std::function<void()> TutorialGameMode::AfterCard() {
    return [self = Engine::Ref(*this)] {
        if (self) {
            self->SpawnTutorialHandler();
        }
    };
}

void TutorialGameMode::SpawnTutorialHandler() {
    if (!tutorialHandler || HasFlightEnded() || tutorialHandlerInstance) {
        return;
    }
    tutorialHandlerInstance = GetWorld()->SpawnActor<Tutorial::TutorialRunner>(tutorialHandler);
}

void TutorialGameMode::DisableTutorialHandler() {
    if (tutorialHandlerInstance) {
        tutorialHandlerInstance->GetSceneObject().SetActive(false);
    }
}

void TutorialGameMode::OnExitAircraft() {
    DisableTutorialHandler();
    FixedRouteGameMode::OnExitAircraft();
}

void TutorialGameMode::OnDestroyed() {
    // An id of 0 means nothing is registered; setting it back below keeps a repeated call from
    // removing the listener twice.
    if (exitButton && exitListener != 0) {
        exitButton->Clicked().Remove(exitListener);
    }
    exitListener = 0;
    FixedRouteGameMode::OnDestroyed();
}

} // namespace Source::System
