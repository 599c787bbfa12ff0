/*
 * Connects the pause panel's buttons to actions and hands out the scene objects of the two exit
 * buttons, so that the caller can show or hide them. A button the template leaves unset is
 * tolerated: subscribing to it does nothing and its accessor returns an empty Ref.
 */
#include "Source/Aircrafts/Instruments/PauseMenuHelper.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"

#include <utility>

namespace Source::Aircrafts::Instruments {

namespace {

// Clear drops every handler on the button, wherever it was added. Without it, subscribing twice
// would run both actions on one click.
void Replace(const ::Engine::Ref<::Engine::Button>& button, std::function<void()> action) {
    if (button) {
        button->Clicked().Clear();
        button->Clicked().Add(std::move(action));
    }
}

::Engine::Ref<::Engine::SceneObject> ObjectOf(const ::Engine::Ref<::Engine::Button>& button) {
    return button ? ::Engine::Ref<::Engine::SceneObject>(button->GetSceneObject())
                  : ::Engine::Ref<::Engine::SceneObject>();
}

} // namespace

::Engine::Ref<::Engine::SceneObject> PauseMenuHelper::ExitAircraftButton() const {
    return ObjectOf(exitAircraftButton);
}

::Engine::Ref<::Engine::SceneObject> PauseMenuHelper::ExitTutorialButton() const {
    return ObjectOf(exitTutorialButton);
}

void PauseMenuHelper::SubscribeToCloseButton(std::function<void()> action) {
    Replace(closeButton, std::move(action));
}

void PauseMenuHelper::SubscribeToExitAircraft(std::function<void()> action) {
    Replace(exitAircraftButton, std::move(action));
}

void PauseMenuHelper::SubscribeToExitTutorial(std::function<void()> action) {
    Replace(exitTutorialButton, std::move(action));
}

void PauseMenuHelper::SubscribeToPilotManualButton(std::function<void()> action) {
    Replace(pilotManualButton, std::move(action));
}

} // namespace Source::Aircrafts::Instruments
