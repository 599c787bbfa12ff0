#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Actor.h"
#include "Ovreline/Tools/Fsm/Transitional/TransitionalFsm.h"
#include "Source/Data/RouteData.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/MainMenu/RouteButtonCompletedState.h"
#include "Source/Ui/MainMenu/RouteButtonDefaultState.h"
#include "Source/Ui/MainMenu/RouteButtonLockedState.h"
#include "Source/Ui/MainMenu/RouteButtonState.h"
#include "Source/Ui/MainMenu/RouteButtonUnlockedState.h"

#include <memory>

namespace Source::Ui::MainMenu {

/// One route of the map screen, showing one of three faces: Locked while its locks are not both held, Completed
/// once flown with every star, else Unlocked. A tap on a selectable face selects the route.
class RouteSelectorButton : public Ovreline::Core::Actor {
public:
    Engine::Ref<RouteButtonDefaultState> unlockedButtonState, lockedButtonState, routeCompletedButtonState;
    /// The ring around the button while its route is the chosen one (optional).
    Engine::Ref<Engine::SceneObject> chosenMark;

    /// Hands the route to the faces (all hidden), builds the machine and draws the face it picks.
    void Setup(Engine::Ref<Data::RouteData> data);
    void PrepareStateData();
    void SetupMachineState();
    void UpdateDisplay();
    /// The player holds the route's collection-power lock and has its pilot stars.
    bool CheckLockUnlockStatus() const;

    RouteButtonState CurrentFace() const {
        return routeButtonState ? routeButtonState->CurrentState() : RouteButtonState{};
    }
    const Engine::Ref<Data::RouteData>& Route() const { return routeData; }
    /// Marks the button as the chosen route's, or not.
    void ShowChosen(bool chosen);
    bool ShowsChosen() const { return chosenMark && chosenMark->IsActiveSelf(); }

private:
    std::unique_ptr<Ovreline::Tools::Fsm::Transitional::TransitionalFsm<RouteButtonState>> routeButtonState;
    System::UiGameRef baseGameMode;
    Engine::Ref<Data::RouteData> routeData;
};

} // namespace Source::Ui::MainMenu
