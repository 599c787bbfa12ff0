#include "Source/Ui/InFlight/OrientationHandler.h"

#include "Source/Tools/OrientationChangedEvent.h"
#include "Source/Ui/ClickWiring.h"

namespace Source::Ui::InFlight {

void OrientationHandler::BeginPlay() {
    Instrument::BeginPlay();
    // One button that turns the screen the other way.
    click = ListenToClicks(orientationButton, [self = Engine::Ref(*this)] {
        if (!self) {
            return;
        }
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
