#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Season/ISeasonPassSubsystem.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/MainMenu/MainMenuState.h"
#include "Source/Ui/MenuStateChangeEvent.h"

#include <memory>

namespace Source::Ui::MainMenu {

class MainMenuManager;

/// The menu's navigation buttons. On the map screen it offers the hangar, elsewhere the way back to the map; the
/// daily tasks and season pass answer only while a season runs, and otherwise the time until the next one shows.
/// While the first run asks for consent or the airline's first name, none of its buttons answers: that flow alone
/// decides what comes next.
class Footer : public Ovreline::Core::Components::ActorComponent {
public:
    Engine::Ref<Engine::SceneObject> toAircraftSelectionButton, toRouteSelectionButton;
    Engine::Ref<Engine::Button> dailyTaskButton, seasonPassButton;
    Engine::Ref<Engine::Label> nextSeasonText;
    /// What shows and hides with the countdown: the pill it reads on, or the label alone without one.
    Engine::Ref<Engine::SceneObject> nextSeasonPanel;

    void OnSeasonPassButtonClick();
    void OnShopButtonClick();
    void OnDailyTaskButtonClick();
    void OnOptionButtonClick();
    void OnMapSelectionButtonClick();
    void OnAircraftSelectionButtonClick();

    /// Throws GameException when the owner is not the main menu's root.
    void BeginPlay() override;
    void LateBeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    void UpdateSeasonButtons();

protected:
    void OnDestroyed() override;

private:
    void OnMenuStateChange(const MenuStateChangeEvent<MainMenuState>& event);
    void ShowNavigation(MainMenuState state);

    Engine::Ref<MainMenuManager> mainMenu;
    Engine::Ref<Engine::CanvasGroup> group;
    std::shared_ptr<Season::ISeasonPassSubsystem> seasonSystem;
    bool subscribed = false;
};

} // namespace Source::Ui::MainMenu
