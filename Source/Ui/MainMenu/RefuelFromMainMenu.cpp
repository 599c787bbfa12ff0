/*
 * Sells a full tank for one aircraft, for cash or after an ad, and shows its fuel and the player's
 * cash. SetupRefuelPanel supplies the aircraft, the economy and the panel to refresh on closing;
 * Show then connects the buttons and the reward event, and Hide disconnects them. Both ways of
 * paying end in FillTank, which also saves, followed by UpdatePanelDisplay. The cash way pays at
 * the click, while the ad way waits for the event.
 */
#include "Source/Ui/MainMenu/RefuelFromMainMenu.h"

#include "Engine/Core/Log.h"
#include "Ovreline/Core/World.h"
#include "Source/IAdsManager.h"
#include "Source/System/EconomyHandler.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/UnlockedAircraftDetailPanel.h"
#include "Source/Ui/ModalWindowManager.h"
#include "Source/Ui/Refuel/RefuelRules.h"

#include <fmt/format.h>

namespace Source::Ui::MainMenu {

using Refuel::RefuelRules;
using Tools::CurrencyType;

namespace {
// Before SetupRefuelPanel there is no economy, which counts as zero cash.
std::int32_t Cash(const System::EconomyHandler* economy) {
    return economy ? economy->GetAmount(CurrencyType::Cash) : 0;
}
} // namespace

void RefuelFromMainMenu::BeginPlay() {
    ModalWindow::BeginPlay();
    if (auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
    SetAdIconActiveStatus();
}

void RefuelFromMainMenu::OnDestroyed() {
    ModalWindow::OnDestroyed();
    RemoveListeners();
}

void RefuelFromMainMenu::SetAdIconActiveStatus() {
    if (adIcon) {
        // Hidden only when a game mode is known and reports the ads-free offer; with no game mode
        // yet the icon shows.
        adIcon->SetActive(!(gameMode && gameMode->HasAdsFreeOffer()));
    }
}

void RefuelFromMainMenu::SetupRefuelPanel(const Engine::Ref<Data::AircraftData>& data,
                                          const System::UiGameRef& inGameMode,
                                          UnlockedAircraftDetailPanel& aircraftPanel) {
    aircraftData = data;
    gameMode = inGameMode;
    aircraftDetailPanel = Engine::Ref<UnlockedAircraftDetailPanel>(aircraftPanel);
    // A borrowed pointer to the game mode's handler, never freed here. inGameMode must hold a game
    // mode, as it is dereferenced without a test.
    economyHandler = &inGameMode->GetEconomyHandler();
    if (cashRibbon) {
        cashRibbon->SetText(*Tools::NumberToStringCache::GetFor(Cash(economyHandler)));
    }
    UpdatePanelDisplay();
}

void RefuelFromMainMenu::Show() {
    ModalWindow::Show();
    AddListeners();
    SetAdIconActiveStatus();
}

void RefuelFromMainMenu::Hide() {
    ModalWindow::Hide();
    RemoveListeners();
}

void RefuelFromMainMenu::AddListeners() {
    // Makes a repeated Show harmless. With two handlers on the cash button, one click could take
    // the price twice if the first purchase left enough cash.
    if (subscribed) {
        return;
    }
    RefuelAircraftAdEvent::Register(*this, &RefuelFromMainMenu::RefuelAdsSuccessful);
    subscribed = true;
    // A row's position is also its index in listeners, so RemoveListeners must name the buttons in
    // this same order. A new row needs a larger array as well.
    const std::pair<const Engine::Ref<Engine::Button>*, void (RefuelFromMainMenu::*)()> wiring[] = {
        {&refuelCashButton, &RefuelFromMainMenu::OnRefuelUsingCashClick},
        {&refuelAdsButton, &RefuelFromMainMenu::OnRefuelWithAdsClick},
        {&closeFuelPanelButton, &RefuelFromMainMenu::OnCloseFuelPanel},
        {&infoButton, &RefuelFromMainMenu::OnInfoButtonClick},
        {&closeInfoPanelButton, &RefuelFromMainMenu::OnCloseInfoPanelButtonClick}};
    std::size_t i = 0;
    for (const auto& [button, slot] : wiring) {
        // The closure copies slot, because the wiring table is gone once this method returns, long
        // before a click.
        listeners[i++] = ListenToClicks(*button, [target = Engine::Ref<RefuelFromMainMenu>(*this), slot] {
            if (target) {
                ((*target).*slot)();
            }
        });
    }
}

void RefuelFromMainMenu::RemoveListeners() {
    // Hide and OnDestroyed both come here; whichever is second finds the flag cleared and does
    // nothing.
    if (!subscribed) {
        return;
    }
    RefuelAircraftAdEvent::Unregister(*this, &RefuelFromMainMenu::RefuelAdsSuccessful);
    subscribed = false;
    // Same order as the wiring table in AddListeners: a swap would hand a button another button's
    // id.
    const Engine::Ref<Engine::Button>* buttons[] = {&refuelCashButton, &refuelAdsButton, &closeFuelPanelButton,
                                                    &infoButton, &closeInfoPanelButton};
    std::size_t i = 0;
    for (const auto* button : buttons) {
        UnlistenClicks(*button, listeners[i++]);
    }
}

void RefuelFromMainMenu::UpdatePanelDisplay() {
    if (cashRibbon) {
        cashRibbon->SetText(*Tools::NumberToStringCache::GetFor(Cash(economyHandler)));
    }
    if (!aircraftData) {
        return;
    }
    const bool full = RefuelRules::IsFull(aircraftData->CurrentFuel(), aircraftData->MaxFuelCapacity());
    // A full tank hides both ways to pay and shows the full-tank object in their place.
    for (const auto* button : {&refuelCashButton, &refuelAdsButton}) {
        if (*button) {
            (*button)->GetSceneObject().SetActive(!full);
        }
    }
    if (fuelTankFullText) {
        fuelTankFullText->SetActive(full);
    }
    // Touches only the cash button: at a price of 70, a player with 50 sees it disabled with its
    // text in the unaffordable colour, while the ad button stays usable.
    const bool affordable = RefuelRules::CanAfford(Cash(economyHandler));
    if (refuelCashButton) {
        refuelCashButton->SetInteractable(affordable);
    }
    if (refuelButtonText) {
        refuelButtonText->SetColor(affordable ? defaultTextColor : RefuelRules::UnaffordableColor);
    }
    UpdateFuelSlider();
}

void RefuelFromMainMenu::UpdateFuelSlider() {
    if (!aircraftData) {
        return;
    }
    const float capacity = aircraftData->MaxFuelCapacity();
    const float current = aircraftData->CurrentFuel();
    if (refuelSlider) {
        refuelSlider->SetMinValue(0);
        // The slider runs in fuel units, not percent: 30 of a capacity of 120 puts it a quarter of
        // the way along. The label gets its percentage from the same two values.
        refuelSlider->SetMaxValue(capacity);
        refuelSlider->SetValueWithoutNotify(current);
    }
    Engine::Log::Info(fmt::format("Max Fuel Capacity = {}", capacity));
    Engine::Log::Info(fmt::format("Current Fuel available = {}", current));
    if (refuelAmountText) {
        refuelAmountText->SetText(RefuelRules::PercentText(current, capacity));
    }
}

void RefuelFromMainMenu::FillTank() {
    // Both callers have checked aircraftData before they come here.
    aircraftData->SetCurrentFuel(aircraftData->MaxFuelCapacity());
    // Written now, with any cash taken, so a crash of the game after it loses neither the fuel nor the cash.
    if (gameMode) {
        gameMode->SaveAfterGrant();
    }
}

void RefuelFromMainMenu::OnRefuelUsingCashClick() {
    PlayClickSound();
    // Asked again at the click, since the button's state dates from the last UpdatePanelDisplay
    // and the cash may have changed since.
    if (!aircraftData || !economyHandler || !RefuelRules::CanAfford(Cash(economyHandler))) {
        return;
    }
    // Taken before FillTank, whose save then holds both the payment and the fuel.
    economyHandler->RemoveResource(RefuelRules::CashPrice, CurrencyType::Cash);
    FillTank();
    UpdatePanelDisplay();
}

void RefuelFromMainMenu::OnRefuelWithAdsClick() {
    PlayClickSound();
    // Only asks for the ad; the tank stays as it is until RefuelAdsSuccessful runs.
    if (auto ads = Tools::ServiceInstance<IAdsManager>::Get()) {
        ads->RefuelForAds();
    }
}

void RefuelFromMainMenu::RefuelAdsSuccessful(const RefuelAircraftAdEvent& event) {
    (void)event;
    // The tank may have been filled with cash while the ad was pending; then there is nothing to
    // add and no save is written.
    if (!aircraftData || aircraftData->CurrentFuel() >= aircraftData->MaxFuelCapacity()) {
        return;
    }
    FillTank();
    UpdatePanelDisplay();
}

void RefuelFromMainMenu::OnCloseFuelPanel() {
    PlayClickSound();
    // Comes before CloseModal, so the detail panel already has the new fuel when it returns.
    if (aircraftDetailPanel) {
        aircraftDetailPanel->UpdateFuelInfo();
    }
    if (modalWindowManager) {
        modalWindowManager->CloseModal();
    }
}

void RefuelFromMainMenu::SetInfoPanelActive(bool active) {
    PlayClickSound();
    if (infoPanel) {
        infoPanel->SetActive(active);
    }
}

} // namespace Source::Ui::MainMenu
