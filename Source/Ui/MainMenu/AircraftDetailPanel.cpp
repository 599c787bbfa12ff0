/*
 * Turns an aircraft's figures into display texts and handles the buttons of the aircraft modals.
 * SetupPanelDisplay stores the aircraft and calls the virtual UpdateLabels, which formats the
 * values and writes them through SetText. The listeners are added in LateBeginPlay and removed in
 * OnDestroyed with the ids kept in between. Closing goes through the modal manager, whereas the
 * stats block is only switched on and off within the panel.
 */
#include "Source/Ui/MainMenu/AircraftDetailPanel.h"

#include "Engine/Localisation/TranslationService.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Ovreline/Core/World.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Tools/UnitConversions.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/ModalWindowManager.h"

namespace Source::Ui::MainMenu {

using Tools::NumberToStringCache;
using Tools::UnitConversions;

namespace {
// Binds a button to a member function of the panel and returns the listener id that UnlistenClicks
// needs later. The lambda holds a ref, so a click after the panel is gone is ignored.
template <class Panel>
std::uint64_t Listen(const Engine::Ref<Engine::Button>& button, Panel& panel, void (Panel::*slot)()) {
    return ListenToClicks(button, [target = Engine::Ref<Panel>(panel), slot] {
        if (target) {
            ((*target).*slot)();
        }
    });
}
} // namespace

void AircraftDetailPanel::LateBeginPlay() {
    ModalWindow::LateBeginPlay();
    GameMode();
    // Through the virtual slot, so the actual panel's close runs.
    closeListener = ListenToClicks(closeButton, [target = Engine::Ref<AircraftDetailPanel>(*this)] {
        if (target) {
            target->OnCloseButtonClick();
        }
    });
    infoListener = Listen(statsInfoButton, *this, &AircraftDetailPanel::OnOpenStatPanelButtonClick);
    closeInfoListener = Listen(closeStatInfoPanelButton, *this, &AircraftDetailPanel::OnCloseStatPanelButtonClick);
}

void AircraftDetailPanel::OnDestroyed() {
    ModalWindow::OnDestroyed();
    UnlistenClicks(closeButton, closeListener);
    UnlistenClicks(statsInfoButton, infoListener);
    UnlistenClicks(closeStatInfoPanelButton, closeInfoListener);
}

// Looked up on first use and then kept. The result can be null, and an empty lookup is tried again
// on the next call.
System::IUiGame* AircraftDetailPanel::GameMode() {
    if (!gameMode) {
        if (auto world = GetWorld()) {
            gameMode = System::UiGameRef(world->GetGameMode());
        }
    }
    return gameMode.TryGet();
}

Engine::Ref<MainMenuManager> AircraftDetailPanel::Root() const {
    // The root is reached as the owner of the modal manager, so a panel without a manager has no
    // root either.
    return modalWindowManager ? modalWindowManager->Owner().Cast<MainMenuManager>() : Engine::Ref<MainMenuManager>();
}

void AircraftDetailPanel::SetupPanelDisplay(const Engine::Ref<Data::AircraftData>& data) {
    aircraftData = data;
    UpdateLabels();
}

// Expects a value already in percent and does no scaling; a fraction must be multiplied by 100
// first, as UpdateLabels does for the cash bonus.
std::string AircraftDetailPanel::PercentText(float value) {
    return *NumberToStringCache::GetFor(value) + "%";
}

std::string AircraftDetailPanel::GallonsText(float litres) {
    return *NumberToStringCache::GetFor(UnitConversions::ToGallons(litres)) + " Gal";
}

void AircraftDetailPanel::SetText(const Engine::Ref<Engine::Label>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

void AircraftDetailPanel::UpdateLabels() {
    // Without an aircraft the labels keep the texts they had.
    if (!aircraftData) {
        return;
    }
    const Data::AircraftData& data = *aircraftData;
    // The two malus values are offsets from 100 percent, so a malus of -15 is shown as 85. The
    // cash bonus is a fraction, so 0.25 is shown as 25.
    const auto set = &AircraftDetailPanel::SetText;
    if (aircraftSprite) {
        aircraftSprite->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(data.ThreeQuarterViewSprite()));
    }
    set(aircraftNameText, data.vehicleName);
    set(rarityText, Engine::TranslationService::Instance().GetTranslation(Engine::EnumToString(data.Rarity())));
    set(mechanicsText, PercentText(data.MechanicalFailMalus() + 100));
    set(comfortText, PercentText(data.TransportQualityPenaltyMalus() + 100));
    set(fuelText, GallonsText(data.MaxFuelCapacity()));
    set(cashBonusText, PercentText(data.CashBonus() * 100));
    set(maxAltitudeText, *NumberToStringCache::GetFor(UnitConversions::ToDeciFoot(data.MaxAltitude())) + " ft");
    // Rounds the speed to the nearest ten knots: 437 becomes 43.7, then 44, and is shown as 440.
    const int tens = NumberToStringCache::ToNearestInt(UnitConversions::ToKnots(data.MaxSpeed()) / 10);
    set(maxSpeedText, *NumberToStringCache::GetFor(tens * 10) + " kn");
}

void AircraftDetailPanel::OnCloseButtonClick() {
    PlayClickSound();
    // Without a manager the click makes its sound and nothing closes.
    if (modalWindowManager) {
        modalWindowManager->CloseModal();
    }
}

void AircraftDetailPanel::OnOpenStatPanelButtonClick() {
    PlayClickSound();
    SetStatsPanelActive(true);
}

void AircraftDetailPanel::OnCloseStatPanelButtonClick() {
    PlayClickSound();
    SetStatsPanelActive(false);
}

void AircraftDetailPanel::SetStatsPanelActive(bool active) {
    if (statsInfoPanel) {
        statsInfoPanel->SetActive(active);
    }
}

} // namespace Source::Ui::MainMenu
