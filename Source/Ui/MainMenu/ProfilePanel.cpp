/*
 * Fills a set of labels and an icon from the game mode, and refills them whenever the panel opens
 * or an icon or colour event arrives. Labels, icon image and icon data may each be absent, and the
 * rest is still filled. Renaming takes two steps: a click asks the ads service, and the naming
 * step opens only when the ad event comes back. Event handlers are registered in LateBeginPlay and
 * removed in OnDestroyed.
 */
#include "Source/Ui/MainMenu/ProfilePanel.h"

#include "Engine/Core/Format.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Ovreline/Core/World.h"
#include "Source/IAdsManager.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/AirlineIconSelectorPanel.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/ModalWindowManager.h"
#include "Source/Ui/UiRootBase.h"
#include "Source/Ui/UiState.h"

namespace Source::Ui::MainMenu {

namespace {

void Write(const Engine::Ref<Engine::Label>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

void WriteNumber(const Engine::Ref<Engine::Label>& label, int number) {
    Write(label, *Tools::NumberToStringCache::GetFor(number));
}

} // namespace

// The # pattern prints no digit for zero, so 0.4 gives an empty text, while 1234.5 gives 1235.
std::string ProfilePanel::MilesText(float miles) {
    return Engine::Format("{0:####}", miles);
}

void ProfilePanel::LateBeginPlay() {
    ModalWindow::LateBeginPlay();
    if (const auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
    // The first fill must follow the game mode lookup above. A Show that ran before it found no
    // game mode and wrote nothing.
    FillDisplay();
    ChangeAirlineNameAdEvent::Register(*this, &ProfilePanel::OnChangeAirlineNameAd);
    AirlineIconSelectedEvent::Register(*this, &ProfilePanel::OnIconSelected);
    AirlineIconColorSelectedEvent::Register(*this, &ProfilePanel::OnIconColorSelected);
    // Tells OnDestroyed that there is something to unregister, as the panel can be destroyed
    // before this method has run.
    subscribed = true;
}

void ProfilePanel::OnDestroyed() {
    ModalWindow::OnDestroyed();
    if (subscribed) {
        ChangeAirlineNameAdEvent::Unregister(*this, &ProfilePanel::OnChangeAirlineNameAd);
        AirlineIconSelectedEvent::Unregister(*this, &ProfilePanel::OnIconSelected);
        AirlineIconColorSelectedEvent::Unregister(*this, &ProfilePanel::OnIconColorSelected);
        subscribed = false;
    }
}

void ProfilePanel::Show() {
    ModalWindow::Show();
    FillDisplay();
}

void ProfilePanel::FillDisplay() {
    if (!gameMode) {
        return;
    }
    // The name is optional: a player without one gets an empty label.
    Write(airLineNameText, gameMode->AirlineName().value_or(""));
    Write(totalMilesFlownText, MilesText(gameMode->MilesTravelled()));
    WriteNumber(totalStars, gameMode->PilotStarsRating());
    WriteNumber(successfulFlightsText, gameMode->SuccessfulFlights());
    WriteNumber(successfulWaterLandsText, gameMode->WaterLands());
    WriteNumber(dailyTasksText, gameMode->CompletedDailyTasks());
    // The saved icon name goes through the icon data to a sprite name, then through the registry
    // to a sprite. The colour code takes a similar path, with an empty code when none is saved.
    if (iconImage && icons) {
        iconImage->SetSprite(
            Engine::VectorSpriteRegistry::Shared().Find(icons->GetIconByName(gameMode->AirlineIcon())));
        iconImage->SetColor(icons->GetColorByCode(gameMode->AirlineIconColor().value_or("")));
    }
}

void ProfilePanel::Close() {
    PlayClickSound();
    if (modalWindowManager) {
        modalWindowManager->CloseModal();
    }
}

// Only starts the request; OnChangeAirlineNameAd carries on from there. With no ads service the
// click just makes its sound.
void ProfilePanel::ChangeAirlineName() {
    PlayClickSound();
    if (auto ads = Tools::ServiceInstance<IAdsManager>::Get()) {
        ads->ChangeAirlineNameForAds();
    }
}

void ProfilePanel::OnChangeAirlineNameAd(const ChangeAirlineNameAdEvent&) {
    // Without a modal stack, or with an owner that is no MainMenuManager, the ref is empty and the
    // event is ignored.
    const auto root =
        modalWindowManager ? modalWindowManager->Owner().Cast<MainMenuManager>() : Engine::Ref<MainMenuManager>();
    if (root) {
        root->AirlineName();
    }
}

void ProfilePanel::OpenAirlineIconSelector() {
    // The picker returns nothing here: its choices arrive later as the two events that call
    // FillDisplay.
    if (const auto root =
            modalWindowManager ? modalWindowManager->Owner().Cast<UiRootBase>() : Engine::Ref<UiRootBase>()) {
        root->ShowModal<AirlineIconSelectorPanel>();
    }
}

void ProfilePanel::OnIconSelected(const AirlineIconSelectedEvent&) {
    FillDisplay();
}

void ProfilePanel::OnIconColorSelected(const AirlineIconColorSelectedEvent&) {
    FillDisplay();
}

} // namespace Source::Ui::MainMenu
