/*
 * Drives the menu's navigation bar from two sources: menu state changes, which pick the visible
 * navigation button and block or free the whole bar, and a per-tick poll of the season subsystem,
 * which sets the season buttons and the countdown. BeginPlay must succeed first, since it resolves
 * the owning MainMenuManager that the click handlers call without a null check. Each handler plays
 * the click sound, then hands the request to that manager.
 */
#include "Source/Ui/MainMenu/Footer.h"

#include "Ovreline/Core/ClassName.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Ovreline/Core/World.h"
#include "Source/System/IAudioManager.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tools/TimeSpanExtensions.h"
#include "Source/Ui/MainMenu/DailyTaskPanel.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

namespace Source::Ui::MainMenu {

namespace {

void Click() {
    if (auto audio = Tools::ServiceInstance<System::IAudioManager>::Get()) {
        audio->ButtonClickSound();
    }
}

// An unassigned reference is skipped, so a layout may leave out either navigation button.
void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

} // namespace

void Footer::BeginPlay() {
    ActorComponent::BeginPlay();
    mainMenu = Owner().Cast<MainMenuManager>();
    if (!mainMenu) {
        throw Ovreline::Core::Exceptions::GameException(
            "The footer belongs under the MainMenuManager, not under " +
            (Owner() ? Ovreline::Core::ClassNameOf(*Owner()) : std::string("no actor")));
    }
    // Without a world, a game mode of this type or a season pass, seasonSystem stays null, which
    // UpdateSeasonButtons accepts.
    if (auto world = GetWorld()) {
        if (auto gameMode = System::UiGameRef(world->GetGameMode())) {
            seasonSystem = gameMode->SeasonPass();
        }
    }
    SetActive(toAircraftSelectionButton, false);
    SetActive(toRouteSelectionButton, false);
    group = GetSceneObject().GetComponent<Engine::CanvasGroup>();
    if (!group) {
        group = GetSceneObject().AddComponent<Engine::CanvasGroup>();
    }
    MenuStateChangeEvent<MainMenuState>::Register(*this, &Footer::OnMenuStateChange);
    // Set only after registering, so a BeginPlay that threw earlier leaves nothing for OnDestroyed
    // to unregister.
    subscribed = true;
}

void Footer::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    // Reads the state directly, because the event reports only changes made after registration.
    ShowNavigation(mainMenu->CurrentState());
    UpdateSeasonButtons();
}

void Footer::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ActorComponent::ProcessTick(deltaTime, tickGroup);
    UpdateSeasonButtons();
}

void Footer::OnDestroyed() {
    ActorComponent::OnDestroyed();
    if (subscribed) {
        MenuStateChangeEvent<MainMenuState>::Unregister(*this, &Footer::OnMenuStateChange);
    }
}

void Footer::OnMenuStateChange(const MenuStateChangeEvent<MainMenuState>& event) {
    ShowNavigation(event.TargetState());
}

void Footer::ShowNavigation(MainMenuState state) {
    const bool onMap = state == MainMenuState::FlightSelection;
    SetActive(toAircraftSelectionButton, onMap);
    SetActive(toRouteSelectionButton, !onMap);
    System::UiGameRef gameMode;
    if (auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
    // The name screen counts as first run only while no name is held: a later rename leaves the
    // bar usable. With no game mode, the name is taken as missing and the bar is blocked.
    const bool firstRun = state == MainMenuState::PrivacyPolicy ||
                          (state == MainMenuState::AssignAirlineName && !(gameMode && gameMode->HasAirlineName()));
    if (group) {
        // The group's switch is separate from each button's own, so the per-tick season update
        // cannot reopen a blocked bar.
        group->SetInteractable(!firstRun);
    }
}

void Footer::UpdateSeasonButtons() {
    // A game without a season subsystem has no season to join: the buttons rest and no countdown shows.
    const bool active = seasonSystem && seasonSystem->IsActive();
    if (dailyTaskButton) {
        dailyTaskButton->SetInteractable(active);
    }
    if (seasonPassButton) {
        seasonPassButton->SetInteractable(active);
    }
    if (nextSeasonText) {
        // Not simply !active: with no subsystem both flags are false, so the countdown hides and
        // TimeUntilNext is never called on null.
        const bool countdown = seasonSystem && !active;
        (nextSeasonPanel ? *nextSeasonPanel : nextSeasonText->GetSceneObject()).SetActive(countdown);
        if (countdown) {
            nextSeasonText->SetText(
                Tools::TimeSpanExtensions::ToLimitedString(seasonSystem->TimeUntilNext(), 1, false));
        }
    }
}

void Footer::OnSeasonPassButtonClick() {
    Click();
    mainMenu->SeasonPass();
}

void Footer::OnShopButtonClick() {
    Click();
    mainMenu->Shop();
}

void Footer::OnDailyTaskButtonClick() {
    Click();
    mainMenu->ShowModal<DailyTaskPanel>();
}

void Footer::OnOptionButtonClick() {
    Click();
    mainMenu->Options();
}

void Footer::OnMapSelectionButtonClick() {
    Click();
    mainMenu->FlightSelection();
}

void Footer::OnAircraftSelectionButtonClick() {
    Click();
    mainMenu->AircraftSelection();
}

} // namespace Source::Ui::MainMenu
