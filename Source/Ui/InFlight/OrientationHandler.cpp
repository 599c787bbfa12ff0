/*
 * Turns the screen between portrait and landscape from a single cockpit button. BeginPlay wires
 * the click to a listener that reads the current orientation and calls the slot for the other one,
 * and that slot passes its orientation on to OrientationChangedEvent::Turn. Under the tutorial
 * game mode the button is hidden and auto-rotation is set up instead. OnDestroyed removes the
 * listener with the id kept from BeginPlay.
 */
#include "Source/Ui/InFlight/OrientationHandler.h"

#include "Engine/Render/Screen.h"
#include "Ovreline/Core/World.h"
#include "Source/System/TutorialGameMode.h"
#include "Source/Tools/OrientationChangedEvent.h"
#include "Source/Ui/ClickWiring.h"

namespace Source::Ui::InFlight {

void OrientationHandler::BeginPlay() {
    Instrument::BeginPlay();
    if (const auto world = GetWorld(); world && world->GetGameMode().Cast<System::TutorialGameMode>()) {
        // The tutorial turns with the device, never upside down, and has no button for it.
        if (orientationButton) {
            orientationButton->GetSceneObject().SetActive(false);
        }
        using Engine::ScreenOrientation;
        for (const auto orientation :
             {ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight}) {
            Engine::Screen::SetAutoRotationAccepted(orientation, true);
        }
        Engine::Screen::SetAutoRotationAccepted(ScreenOrientation::PortraitUpsideDown, false);
    }
    // One button that turns the screen the other way.
    click = ListenToClicks(orientationButton, [self = Engine::Ref(*this)] {
        // The listener holds a ref to the handler, so a click that outlives it does nothing.
        if (!self) {
            return;
        }
        // Read at click time rather than remembered, so the button still goes the other way after
        // the device itself has turned the screen.
        if (Engine::IsPortrait(Engine::Screen::Orientation())) {
            self->OnLandscapeModeButtonClick();
        } else {
            self->OnPortraitModeButtonClick();
        }
    });
}

void OrientationHandler::OnDestroyed() {
    Instrument::OnDestroyed();
    UnlistenClicks(orientationButton, click);
}

void OrientationHandler::OnPortraitModeButtonClick() {
    Tools::OrientationChangedEvent::Turn(Engine::ScreenOrientation::Portrait);
}

void OrientationHandler::OnLandscapeModeButtonClick() {
    Tools::OrientationChangedEvent::Turn(Engine::ScreenOrientation::LandscapeLeft);
}

} // namespace Source::Ui::InFlight
