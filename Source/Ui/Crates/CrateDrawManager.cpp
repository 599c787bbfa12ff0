/*
 * Runs one crate opening: it draws the rewards, adds their parts to the aircraft at once, then
 * reveals what was already granted one tap at a time. OpenCrate finds the modal through ForState
 * and gives ShowModal a callback that calls SetupDrawsManager and then saves. From there
 * remainingDraws drives the show: OnCrateButtonClick lowers it, ShowResults uses it as the index
 * into drawDetail, and a tap that takes it below zero leads to ShowTheSummary. Setup has to come
 * before the first tap, since it fills drawDetail and hooks up the buttons; Hide undoes both.
 */
#include "Source/Ui/Crates/CrateDrawManager.h"

#include "Engine/Core/EnumNames.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Ovreline/Core/World.h"
#include "Source/Analytics/IAnalyticsManager.h"
#include "Source/System/IAudioManager.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/Crates/CardParts.h"
#include "Source/Ui/Crates/CrateAnimatorController.h"
#include "Source/Ui/Crates/DrawDetailsUi.h"
#include "Source/Ui/Crates/OpenCrateUi.h"
#include "Source/Ui/Crates/PartsAssignmentToAircraftCraftUi.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/ModalWindowManager.h"

#include <utility>

namespace Source::Ui::Crates {

void CrateDrawManager::SetupDrawsManager(std::shared_ptr<Source::Crates::CrateConfiguration> crateConfig,
                                         const Source::Crates::CrateRewardOverride& crateRewardOverride) {
    remainingDraws = 0;
    isSummaryDisplayed = false;
    if (closeCrateShopButton) {
        closeCrateShopButton->GetSceneObject().SetActive(false);
    }
    SetShown(summaryText, false);
    SetShown(tapToContinue, false);
    SetShown(summaryHolder, false);

    drawDetail.clear();
    if (drawDetailsUi) {
        drawDetailsUi->Clear();
    }

    // Old listeners go first: with two copies of the handler on the button, one tap would take two
    // draws.
    RemoveButtonListeners();
    if (cardTappedButton) {
        cardTappedButton->Clicked().Add([this] { OnCrateButtonClick(); });
    }
    if (closeCrateShopButton) {
        closeCrateShopButton->Clicked().Add([this] { OnCloseCrateShopButtonClick(); });
    }

    crateConfiguration = std::move(crateConfig);
    if (crateConfiguration) {
        auto draws = crateConfiguration->GetDrawDetails(crateRewardOverride);
        drawDetail.reserve(draws.size());
        for (auto& draw : draws) {
            drawDetail.push_back({std::move(draw), 0, 0});
        }
        // Granted here, all at once, in the order the cards reveal them: an aircraft drawn twice counts up
        // from where its later card left it.
        for (auto record = drawDetail.rbegin(); record != drawDetail.rend(); ++record) {
            const auto& aircraft = record->draw.ChosenAircraft();
            // A draw without an aircraft keeps 0 and 0 as its counts, but its record stays in the
            // list and still takes up one tap.
            if (!aircraft) {
                continue;
            }
            // With 10 parts owned and draws of +5 then +3 for the same aircraft, the +3 is
            // revealed first and records 10 to 13, and the +5 then records 13 to 18. Walking
            // forwards would make the count jump back between the two cards.
            record->ownedBefore = aircraft->OwnedParts();
            aircraft->SetOwnedParts(record->ownedBefore + record->draw.RewardedParts());
            record->ownedAfter = aircraft->OwnedParts();
        }
    }
    remainingDraws = static_cast<int>(drawDetail.size());
    UpdateOpenCrateUi();

    if (openCrateUi) {
        openCrateUi->ShowCrateGlowEffects();
    }
    SetCrateButtonInteractable(false);

    if (crateConfiguration) {
        if (auto analytics = Tools::ServiceInstance<Analytics::IAnalyticsManager>::Get()) {
            analytics->TriggerCrateOpened(crateConfiguration->Id());
        }
    }
}

void CrateDrawManager::OnCrateButtonClick() {
    // Turned off before anything else, so a second tap during the card's flight cannot take
    // another draw; the next tap needs SetCrateButtonInteractable(true).
    SetCrateButtonInteractable(false);
    // The lowered value is both the number of draws left and the index of the card to reveal. With
    // three draws the taps give 2, 1 and 0, and a fourth gives -1, which brings up the summary.
    remainingDraws -= 1;
    if (remainingDraws >= 0) {
        if (crateAnimatorController) {
            crateAnimatorController->PlayCardFlyAnimation();
        }
        if (openCrateUi) {
            openCrateUi->ShowCrateGlowEffects();
        }
        return;
    }
    if (!isSummaryDisplayed) {
        HideResults();
        ShowTheSummary();
    }
    // Back to 0, so a tap made while the summary shows goes to -1 and returns here without
    // building the summary again.
    remainingDraws = 0;
}

void CrateDrawManager::ShowResults() {
    // Right after setup remainingDraws equals the size of drawDetail, so there is no card to show
    // until the first tap lowers it. The same test covers an empty list, as Hide leaves it.
    if (remainingDraws < 0 || remainingDraws >= static_cast<int>(drawDetail.size())) {
        return;
    }
    const DrawRecord& record = drawDetail[static_cast<std::size_t>(remainingDraws)];
    if (drawDetailsUi) {
        drawDetailsUi->ShowAnimatedResultCard(record.draw);
    }
    if (crateAnimatorController) {
        crateAnimatorController->OnDetailsBackgroundAppear();
    }
    if (partsAssignmentToAircraftCraftUi) {
        partsAssignmentToAircraftCraftUi->SetupRewardCollectedDetailCard(record);
    }
}

void CrateDrawManager::HideResults() {
    if (drawDetailsUi) {
        drawDetailsUi->HideResultCard();
    }
    if (partsAssignmentToAircraftCraftUi) {
        partsAssignmentToAircraftCraftUi->HideCard();
    }
}

void CrateDrawManager::SetCrateButtonInteractable(bool interactable) {
    if (cardTappedButton) {
        cardTappedButton->SetInteractable(interactable);
    }
}

void CrateDrawManager::UpdateOpenCrateUi() {
    if (remainingDraws == 0 && openCrateUi) {
        openCrateUi->HideCrateGlowEffect();
    }
    if (remainingDraws == -1) {
        if (!isSummaryDisplayed) {
            HideResults();
            ShowTheSummary();
        }
        // Set back before the label is written, so the count never reads -1.
        remainingDraws = 0;
    }
    if (remainingDrawsNumber) {
        remainingDrawsNumber->SetText(std::to_string(remainingDraws));
    }
}

void CrateDrawManager::OnCloseCrateShopButtonClick() {
    if (auto audio = Tools::ServiceInstance<System::IAudioManager>::Get()) {
        audio->ButtonClickSound();
    }
    if (modalWindowManager) {
        modalWindowManager->CloseModal();
    }
}

void CrateDrawManager::ShowTheSummary() {
    isSummaryDisplayed = true;
    SetShown(summaryText, true);
    SetShown(summaryHolder, true);
    if (openCrateUi) {
        openCrateUi->HideCrateGlowEffect();
    }
    if (crateAnimatorController) {
        crateAnimatorController->OnSummaryDisplay();
    }
    MainMenu::GachaCrateOpenedEvent().Call();
    // A summary still being built is stopped first, so two routines cannot both add cards under
    // summaryHolder.
    StopRoutine(summaryRoutine);
    summaryRoutine = StartRoutine(ShowSummaryCards());
}

// Makes the cards in one go, then waits before it lets the player leave. The loop has no co_await
// in it, so Hide cannot clear drawDetail while it is being walked.
Engine::Routine CrateDrawManager::ShowSummaryCards() {
    if (summaryHolder && detailsUiTemplate) {
        for (const DrawRecord& record : drawDetail) {
            auto card = Engine::Instantiate(detailsUiTemplate, summaryHolder);
            if (!card) {
                continue;
            }
            if (auto details = card->GetComponentInChildren<DrawDetailsUi>(true);
                details && record.draw.ChosenAircraft()) {
                details->ShowNonAnimatedResultCard(record.draw.RewardedParts(), *record.draw.ChosenAircraft());
            }
            // Kept even when the card could not be filled in, because Hide destroys just the cards
            // listed here.
            summaryCards.push_back(card);
        }
    }
    // The tap hint, the crate button and the close button come on together after this pause, so a
    // hurried tap does not close the summary unseen.
    co_await Engine::WaitForSeconds{SummaryCloseDelay};
    SetShown(tapToContinue, true);
    SetCrateButtonInteractable(true);
    if (closeCrateShopButton) {
        closeCrateShopButton->GetSceneObject().SetActive(true);
    }
}

void CrateDrawManager::Hide() {
    ModalWindow::Hide();
    // Stopped before the lists are cleared, otherwise the routine could wake after the hide and
    // switch the close button back on.
    StopRoutine(summaryRoutine);
    summaryRoutine = {};
    remainingDraws = 0;
    drawDetail.clear();
    HideResults();
    for (const auto& card : summaryCards) {
        // A card may already be gone by now, so each reference is tested before it is destroyed.
        if (card) {
            Engine::Destroy(*card);
        }
    }
    summaryCards.clear();
    RemoveButtonListeners();
}

void CrateDrawManager::OnDestroyed() {
    // The button handlers hold a plain `this`, so they must be gone before the object is.
    RemoveButtonListeners();
    ModalWindow::OnDestroyed();
}

void CrateDrawManager::RemoveButtonListeners() {
    if (cardTappedButton) {
        cardTappedButton->Clicked().Clear();
    }
    if (closeCrateShopButton) {
        closeCrateShopButton->Clicked().Clear();
    }
}

Engine::Ref<CrateDrawManager> CrateDrawManager::ForState(const MainMenu::MainMenuManager& root,
                                                         MainMenu::MainMenuState hostState) {
    using S = MainMenu::MainMenuState;
    Engine::Ref<UiState> host;
    switch (hostState) {
    case S::FlightSelection:
        host = root.flightPlanSelectorState;
        break;
    case S::Shop:
        host = root.shopState;
        break;
    case S::SeasonPass:
        host = root.seasonPassState;
        break;
    // Other states host no crate modal, so the list is not searched for them.
    default:
        return {};
    }
    for (const auto& modal : root.modals) {
        auto crate = modal.Cast<CrateDrawManager>();
        // The test on host matters when the root has no such state set: an empty host could
        // otherwise match a modal without an owner.
        if (crate && host && crate->OwnerState() == host) {
            return crate;
        }
    }
    return {};
}

bool CrateDrawManager::OpenCrate(MainMenu::MainMenuManager& root, MainMenu::MainMenuState hostState,
                                 std::shared_ptr<Source::Crates::CrateConfiguration> crateConfig,
                                 const Source::Crates::CrateRewardOverride& crateRewardOverride) {
    // Looked up before anything is drawn, so a missing modal grants no parts and uses up no crate.
    const auto modal = ForState(root, hostState);
    if (!modal) {
        Engine::Log::Warning(Engine::Format("We got no crate modal for state {0}", Engine::EnumToString(hostState)));
        return false;
    }
    System::UiGameRef game;
    if (auto world = root.GetWorld()) {
        game = System::UiGameRef(world->GetGameMode());
    }
    // The preparation runs again whenever the modal shows after one above it closed: the crate is drawn once.
    auto drawn = std::make_shared<bool>(false);
    root.ShowModal(modal,
                   [drawn, crateConfig = std::move(crateConfig), crateRewardOverride, game](ModalWindow& window) {
                       if (*drawn) {
                           return;
                       }
                       *drawn = true;
                       if (auto* crate = dynamic_cast<CrateDrawManager*>(&window)) {
                           crate->SetupDrawsManager(crateConfig, crateRewardOverride);
                           if (game) {
                               // Saved straight after the grant, before any card is revealed, so
                               // leaving early cannot lose the parts. Without a game reference the
                               // grant stands but no save is asked for here.
                               game->SaveAfterGrant();
                           }
                       }
                   });
    // True means the modal was found and ShowModal was called.
    return true;
}

} // namespace Source::Ui::Crates
