/*
 * Builds a small state machine per route button that shows one of three faces. Setup stores the
 * game mode and route, hides the faces, wires them to a new machine and ticks it. The transitions
 * read the stored route and game mode at each tick, so both must be set first.
 */
#include "Source/Ui/MainMenu/RouteSelectorButton.h"

#include "Ovreline/Core/World.h"
#include "Source/System/IUiGame.h"

namespace Source::Ui::MainMenu {

namespace {
// The face's slots, through refs that may have gone with the button.
auto Call(const Engine::Ref<RouteButtonDefaultState>& face, void (RouteButtonDefaultState::*slot)()) {
    // Captures the ref by value because the lambda outlives the caller's argument; the slots are
    // virtual, so each face's own override runs.
    return [face, slot] {
        if (face) {
            ((*face).*slot)();
        }
    };
}
} // namespace

void RouteSelectorButton::ShowChosen(bool chosen) {
    if (chosenMark) {
        chosenMark->SetActive(chosen);
    }
}

void RouteSelectorButton::Setup(Engine::Ref<Data::RouteData> data) {
    if (auto world = GetWorld()) {
        baseGameMode = System::UiGameRef(world->GetGameMode());
    }
    routeData = std::move(data);
    PrepareStateData();
    SetupMachineState();
    UpdateDisplay();
}

void RouteSelectorButton::PrepareStateData() {
    for (const auto* face : {&unlockedButtonState, &lockedButtonState, &routeCompletedButtonState}) {
        // Faces left unset are skipped; the others start hidden, whichever one an earlier setup
        // had shown.
        if (*face) {
            (*face)->routeData = routeData;
            (*face)->Disable();
        }
    }
}

void RouteSelectorButton::SetupMachineState() {
    using Fsm = Ovreline::Tools::Fsm::Transitional::TransitionalFsm<RouteButtonState>;
    // Replacing the machine on a repeated Setup drops the old states and transitions, so none pile
    // up.
    routeButtonState = std::make_unique<Fsm>();
    const std::pair<RouteButtonState, const Engine::Ref<RouteButtonDefaultState>*> faces[] = {
        {RouteButtonState::Unlocked, &unlockedButtonState},
        {RouteButtonState::Locked, &lockedButtonState},
        {RouteButtonState::Completed, &routeCompletedButtonState}};
    for (const auto& [state, face] : faces) {
        routeButtonState->AddState(state, Call(*face, &RouteButtonDefaultState::Enable),
                                   Call(*face, &RouteButtonDefaultState::UpdateDisplay),
                                   Call(*face, &RouteButtonDefaultState::Disable));
    }
    routeButtonState->AddAnyTransition(RouteButtonState::Locked, [this] { return !CheckLockUnlockStatus(); });
    // A completed route can also meet the Unlocked condition below, so these two conditions
    // overlap.
    routeButtonState->AddAnyTransition(RouteButtonState::Completed, [this] {
        return routeData && baseGameMode && routeData->Status(*baseGameMode) == Data::RouteStatus::Completed;
    });
    routeButtonState->AddAnyTransition(RouteButtonState::Unlocked, [this] { return CheckLockUnlockStatus(); });
    routeButtonState->SetDefaultState(RouteButtonState::Locked);
}

void RouteSelectorButton::UpdateDisplay() {
    if (routeButtonState) {
        routeButtonState->Tick();
    }
}

bool RouteSelectorButton::CheckLockUnlockStatus() const {
    // Without a route or game mode the answer is false, which meets the Locked condition.
    if (!routeData || !baseGameMode) {
        return false;
    }
    return routeData->IsLocked(*baseGameMode);
}

} // namespace Source::Ui::MainMenu
