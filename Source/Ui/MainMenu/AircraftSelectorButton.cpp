/*
 * Decides which face a hangar tile shows from the aircraft's ownership, repair, store, parts and
 * season status. Setup builds a state machine, hands the aircraft to the faces and hides them,
 * then prepares the machine and lets it choose. Each state is tied to the Enable, UpdateDisplay
 * and Disable of one face. UpdateDisplay ticks the machine, so calling it after the aircraft's
 * progress changes is what brings up another face.
 */
#include "Source/Ui/MainMenu/AircraftSelectorButton.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Ovreline/Core/World.h"
#include "Source/Season/ISeasonPassSubsystem.h"
#include "Source/System/IUiGame.h"

namespace Source::Ui::MainMenu {

namespace {
// The face's slots, through refs that may have gone with the tile.
auto Call(const Engine::Ref<AircraftButtonDefaultState>& face, void (AircraftButtonDefaultState::*slot)()) {
    return [face, slot] {
        if (face) {
            ((*face).*slot)();
        }
    };
}
} // namespace

void AircraftSelectorButton::Setup(Engine::Ref<Data::AircraftData> aircraftData,
                                   Engine::Ref<AircraftSelectorState> inSelectorState) {
    aircraft = std::move(aircraftData);
    selectorState = std::move(inSelectorState);
    if (auto world = GetWorld()) {
        if (auto mode = System::UiGameRef(world->GetGameMode())) {
            seasonPassSubsystem = mode->SeasonPass();
        }
    }
    SetupStateMachine();
    // Must come before Prepare and the first tick. It hides every face, so running it later would
    // also hide the chosen one, and the base face draws nothing until it has its aircraft.
    PrepareStateData();
    buttonState->Prepare();
    UpdateDisplay();
}

void AircraftSelectorButton::PrepareStateData() {
    for (const auto* face : {&unlockedState, &canUnlockByPartsState, &iapBuyState, &lockedByPartsState,
                             &needRepairState, &seasonPassAvailableState, &seasonPassUnavailableState}) {
        // The list holds pointers to the members, so no refs are copied. A face that is not set is
        // skipped.
        if (*face) {
            (*face)->Setup(aircraft, selectorState);
        }
    }
    for (const auto* face : {&unlockedState, &canUnlockByPartsState, &iapBuyState, &lockedByPartsState,
                             &needRepairState, &seasonPassAvailableState, &seasonPassUnavailableState}) {
        if (*face) {
            (*face)->Disable();
        }
    }
}

void AircraftSelectorButton::SetupStateMachine() {
    using S = AircraftButtonState;
    // Each Setup starts with a new machine, so a tile set up again carries over no state from its
    // former aircraft.
    buttonState = std::make_unique<Ovreline::Tools::Fsm::Transitional::TransitionalFsm<S>>();
    const std::pair<S, const Engine::Ref<AircraftButtonDefaultState>*> faces[] = {
        {S::Unlocked, &unlockedState},
        {S::MustBuy, &iapBuyState},
        {S::Locked, &lockedByPartsState},
        {S::NeedsRepair, &needRepairState},
        {S::CanUnlock, &canUnlockByPartsState},
        {S::SeasonPassAvailable, &seasonPassAvailableState},
        {S::SeasonPassUnavailable, &seasonPassUnavailableState}};
    // The slots are named on the base class, but a pointer to a virtual member still calls the
    // derived face's override.
    for (const auto& [state, face] : faces) {
        buttonState->AddState(state, Call(*face, &AircraftButtonDefaultState::Enable),
                              Call(*face, &AircraftButtonDefaultState::UpdateDisplay),
                              Call(*face, &AircraftButtonDefaultState::Disable));
    }
    // Both tests are false without an aircraft, so no transition applies then. They also come
    // first in each condition, which protects the uses of aircraft that follow.
    auto owned = [this] { return aircraft && aircraft->UnlockedAircraft(); };
    auto locked = [this] { return aircraft && !aircraft->UnlockedAircraft(); };
    // Once the aircraft is owned, only the need for repair matters; store and season status play
    // no part.
    buttonState->AddAnyTransition(S::Unlocked, [this, owned] { return owned() && !aircraft->NeedsRepair(); });
    buttonState->AddAnyTransition(S::NeedsRepair, [this, owned] { return owned() && aircraft->NeedsRepair(); });
    buttonState->AddAnyTransition(
        S::MustBuy, [this, locked] { return locked() && aircraft->IsIapVehicle() && !IsSeasonAvailable(); });
    // Locked and CanUnlock differ only in CanBeUnlocked, so the two cannot hold together.
    buttonState->AddAnyTransition(S::Locked, [this, locked] {
        return locked() && aircraft->RequireBlueprint() && !aircraft->CanBeUnlocked() && !IsSeasonAvailable();
    });
    buttonState->AddAnyTransition(S::CanUnlock, [this, locked] {
        return locked() && aircraft->RequireBlueprint() && aircraft->CanBeUnlocked() && !IsSeasonAvailable();
    });
    // The other conditions for a locked aircraft all require that the season is not available, so
    // this one stands alone when it holds.
    buttonState->AddAnyTransition(S::SeasonPassAvailable, [this, locked] { return locked() && IsSeasonAvailable(); });
    // The broadest condition: it also holds whenever MustBuy, Locked or CanUnlock does. A locked
    // store aircraft, for example, meets both MustBuy and this one, so the face shown depends on
    // which transition the machine takes first. Keep that in mind when reordering these calls.
    buttonState->AddAnyTransition(S::SeasonPassUnavailable,
                                  [this, locked] { return locked() && !IsSeasonAvailable(); });
    buttonState->SetDefaultState(S::Unlocked);
}

void AircraftSelectorButton::UpdateDisplay() {
    // There is no machine until Setup has run.
    if (buttonState) {
        buttonState->Tick();
    }
    if (!aircraft) {
        return;
    }
    if (upgradeIndicatorIcon) {
        upgradeIndicatorIcon->GetSceneObject().SetActive(aircraft->CanBeUpgraded());
    }
    if (rarityFrame && aircraftRaritySprites) {
        rarityFrame->SetSprite(
            Engine::VectorSpriteRegistry::Shared().Find(aircraftRaritySprites->GetBorderSprite(aircraft->Rarity())));
    }
}

bool AircraftSelectorButton::IsSeasonAvailable() const {
    // No subsystem counts as no season. The subsystem is fetched in Setup but asked on each call,
    // so a season that starts or ends shows at the next UpdateDisplay.
    return aircraft && aircraft->IsSeasonPassBasedAircraft() && seasonPassSubsystem && seasonPassSubsystem->IsActive();
}

} // namespace Source::Ui::MainMenu
