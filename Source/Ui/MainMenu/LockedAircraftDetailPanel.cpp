/*
 * Shows an aircraft the player does not own yet, with two ways on: a test flight for a watched ad,
 * or the shop. SetupPanelDisplay and ProcessTick keep the ad button and its waiting time current,
 * while UpdateLabels picks what a season aircraft shows. The ad click only starts the ad; the
 * flight begins when TestFlightTicketForAdEvent arrives, which the panel hears only between Show
 * and Hide.
 */
#include "Source/Ui/MainMenu/LockedAircraftDetailPanel.h"

#include "Engine/Core/DateTime.h"
#include "Ovreline/Core/LevelManager.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/IAdsManager.h"
#include "Source/Season/ISeasonPassSubsystem.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tools/TimeSpanExtensions.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

namespace Source::Ui::MainMenu {

void LockedAircraftDetailPanel::LateBeginPlay() {
    AircraftDetailPanel::LateBeginPlay();
    // Without a game mode the season system stays null, and UpdateLabels then counts the season as
    // not running and the gold pass as not owned.
    if (auto* mode = GameMode()) {
        seasonPassSubsystem = mode->SeasonPass();
    }
    adListener = ListenToClicks(testFlightAdButton, [target = Engine::Ref<LockedAircraftDetailPanel>(*this)] {
        if (target) {
            target->OnAdButtonClick();
        }
    });
    iapListener = ListenToClicks(iapButton, [target = Engine::Ref<LockedAircraftDetailPanel>(*this)] {
        if (target) {
            target->IapButtonClicked();
        }
    });
    // The ticket's countdown runs while the panel shows.
    SetEnableTick(true);
}

void LockedAircraftDetailPanel::OnDestroyed() {
    AircraftDetailPanel::OnDestroyed();
    UnlistenClicks(testFlightAdButton, adListener);
    UnlistenClicks(iapButton, iapListener);
    // This covers a panel destroyed while still shown; after a Hide it does nothing.
    Subscribe(false);
}

void LockedAircraftDetailPanel::Show() {
    AircraftDetailPanel::Show();
    Subscribe(true);
}

void LockedAircraftDetailPanel::Hide() {
    AircraftDetailPanel::Hide();
    Subscribe(false);
}

void LockedAircraftDetailPanel::Subscribe(bool on) {
    // Repeated calls to Show or Hide change nothing here, so the handler is registered at most
    // once and one ad starts one flight.
    if (on == subscribed) {
        return;
    }
    if (on) {
        TestFlightTicketForAdEvent::Register(*this, &LockedAircraftDetailPanel::OnTestFlightTicketAdTriggered);
    } else {
        TestFlightTicketForAdEvent::Unregister(*this, &LockedAircraftDetailPanel::OnTestFlightTicketAdTriggered);
    }
    subscribed = on;
}

void LockedAircraftDetailPanel::SetupPanelDisplay(const Engine::Ref<Data::AircraftData>& data) {
    AircraftDetailPanel::SetupPanelDisplay(data);
    // The check reads aircraftData, so the base class has to set up the panel first.
    CheckForFlightAvailability();
}

void LockedAircraftDetailPanel::UpdateLabels() {
    AircraftDetailPanel::UpdateLabels();
    if (!aircraftData) {
        return;
    }
    auto* mode = GameMode();
    const bool seasonAircraft = aircraftData->IsSeasonPassBasedAircraft();
    const bool seasonActive = seasonPassSubsystem && seasonPassSubsystem->IsActive();
    const bool goldPass = seasonPassSubsystem && seasonPassSubsystem->HasGoldPass();
    if (adIconImage) {
        adIconImage->GetSceneObject().SetActive(!(mode && mode->HasAdsFreeOffer()));
    }
    if (iapButton) {
        // An aircraft outside the season pass keeps its shop button at all times. A season
        // aircraft has it only while the season runs and the gold pass is not owned: with the
        // pass, or after the season's end, the button goes.
        iapButton->GetSceneObject().SetActive(!seasonAircraft || (seasonActive && !goldPass));
    }
    if (unavailableObject) {
        unavailableObject->SetActive(seasonAircraft && !seasonActive);
    }
    if (unclaimedInSeasonObject) {
        unclaimedInSeasonObject->SetActive(seasonAircraft && goldPass);
    }
    if (textCollectionPower) {
        textCollectionPower->SetText("+" +
                                     *Tools::NumberToStringCache::GetFor(aircraftData->NextLevelCollectionPower()));
    }
}

void LockedAircraftDetailPanel::CheckForFlightAvailability() {
    if (!aircraftData) {
        return;
    }
    // Button and waiting time are opposites: an available ticket enables the button and hides the
    // time, a used one does the reverse.
    const bool available = aircraftData->IsTestFlightTicketAvailable();
    if (testFlightAdButton) {
        testFlightAdButton->SetInteractable(available);
    }
    if (remainingTime) {
        remainingTime->GetSceneObject().SetActive(!available);
    }
}

void LockedAircraftDetailPanel::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    AircraftDetailPanel::ProcessTick(deltaTime, tickGroup);
    if (!IsOpen()) {
        return;
    }
    // While the ticket is still waiting, only the time text changes. Once it becomes available,
    // the check enables the button and hides the time without the panel being reopened. With no
    // aircraft the check returns at once.
    if (!aircraftData || aircraftData->IsTestFlightTicketAvailable()) {
        CheckForFlightAvailability();
    } else if (remainingTime) {
        remainingTime->SetText(Tools::TimeSpanExtensions::ToHoursMinutesSeconds(aircraftData->TestFlightWaitTime()));
    }
}

void LockedAircraftDetailPanel::OnAdButtonClick() {
    if (!aircraftData) {
        return;
    }
    if (auto ads = Tools::ServiceInstance<IAdsManager>::Get()) {
        ads->ShowTestFlightTicketRewardAd(*aircraftData);
    }
}

void LockedAircraftDetailPanel::OnTestFlightTicketAdTriggered(const TestFlightTicketForAdEvent& event) {
    (void)event;
    // The aircraft in the panel when the event arrives is the one that flies; the event's own
    // content is not used.
    if (!aircraftData) {
        return;
    }
    aircraftData->SetDateOfLastTestFlight(Engine::DateTime::Now());
    // The test flight flies the library's choice; a panel opened from elsewhere than its tile never made it.
    if (auto* mode = GameMode(); mode && mode->AircraftData()) {
        mode->AircraftData()->SetSelectedAircraftData(aircraftData);
    }
    // The level is asked for last, after the flight date and the selected aircraft are set,
    // because the test flight depends on that selection.
    Ovreline::Core::LevelManager::LoadLevelAsync("TestTicketFlight");
}

Purchasing::ProductGroup LockedAircraftDetailPanel::ShopGroup() const {
    using Purchasing::ProductGroup;
    if (!aircraftData) {
        return ProductGroup::Crates;
    }
    // The season test comes before the store test, so an aircraft that is both leads to the season
    // pass group. One that is neither, like a panel without an aircraft, leads to the crates.
    if (aircraftData->IsSeasonPassBasedAircraft()) {
        return ProductGroup::SeasonPass;
    }
    return aircraftData->IsIapVehicle() ? ProductGroup::Aircrafts : ProductGroup::Crates;
}

void LockedAircraftDetailPanel::IapButtonClicked() {
    // Without a menu root the click does nothing.
    if (auto root = Root()) {
        root->Shop();
    }
}

} // namespace Source::Ui::MainMenu
