/*
 * Fills the top of the menu from the game mode and keeps the name and icon in step with the
 * player's changes. LateBeginPlay writes everything once; after that the airline events rewrite
 * only the name or the icon, and the menu state event switches the map details frame. The event
 * handlers read the values back from the game mode and not from the event, so a sender must store
 * the new value before it sends.
 */
#include "Source/Ui/MainMenu/Header.h"

#include "Engine/Core/Format.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Ovreline/Core/World.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/MainMenu/ProfilePanel.h"
#include "Source/Ui/UiRootBase.h"
#include "Source/Ui/UiState.h"

namespace Source::Ui::MainMenu {

Engine::Ref<ResourceUpdater> Header::GetResourceUpdater(Tools::RewardType rewardType) const {
    switch (rewardType) {
    case Tools::RewardType::Tokens:
        return tokensUpdater;
    case Tools::RewardType::Cash:
        return cashUpdater;
    default:
        return {};
    }
}

void Header::BeginPlay() {
    ActorComponent::BeginPlay();
    // The events are registered before gameMode is set in LateBeginPlay. An airline event arriving
    // in between writes nothing, and the new value is picked up by the first full write.
    MenuStateChangeEvent<MainMenuState>::Register(*this, &Header::OnMenuStateChange);
    AirlineRenamedEvent::Register(*this, &Header::OnAirlineRenamed);
    AirlineIconSelectedEvent::Register(*this, &Header::OnIconSelected);
    AirlineIconColorSelectedEvent::Register(*this, &Header::OnIconColorSelected);
    subscribed = true;
}

void Header::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    if (auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
    // Without a UI game mode the labels, icon and stars keep what the scene gave them.
    if (!gameMode) {
        return;
    }
    if (milesTravelled) {
        milesTravelled->SetText(Engine::Format(Engine::TranslationService::Instance().GetTranslation("MILES TRAVELED"),
                                               gameMode->MilesTravelled()));
    }
    WriteAirlineName();
    WriteAirlineIcon();
    if (totalStarsRating) {
        totalStarsRating->UpdateStarIndicators();
    }
}

void Header::OpenProfile() {
    // The cast yields nothing under an owner that is not a UiRootBase, and the call then does
    // nothing.
    if (const auto root = Owner().Cast<UiRootBase>()) {
        root->ShowModal<ProfilePanel>();
    }
}

void Header::OnDestroyed() {
    ActorComponent::OnDestroyed();
    if (subscribed) {
        MenuStateChangeEvent<MainMenuState>::Unregister(*this, &Header::OnMenuStateChange);
        AirlineRenamedEvent::Unregister(*this, &Header::OnAirlineRenamed);
        AirlineIconSelectedEvent::Unregister(*this, &Header::OnIconSelected);
        AirlineIconColorSelectedEvent::Unregister(*this, &Header::OnIconColorSelected);
    }
}

void Header::OnMenuStateChange(const MenuStateChangeEvent<MainMenuState>& event) {
    if (activeMapDetailsUi) {
        activeMapDetailsUi->SetFrameActive(event.TargetState() == MainMenuState::FlightSelection);
    }
}

void Header::OnAirlineRenamed(const AirlineRenamedEvent&) {
    WriteAirlineName();
}

void Header::OnIconSelected(const AirlineIconSelectedEvent&) {
    WriteAirlineIcon();
}

void Header::OnIconColorSelected(const AirlineIconColorSelectedEvent&) {
    WriteAirlineIcon();
}

void Header::WriteAirlineName() {
    if (airlineName && gameMode) {
        // An airline without a name yet shows an empty label.
        airlineName->SetText(gameMode->AirlineName().value_or(""));
    }
}

void Header::WriteAirlineIcon() {
    if (!airlineIcon || !icons || !gameMode) {
        return;
    }
    // The icon is found in two steps: its stored name gives an entry in icons, and that entry is
    // looked up in the shared sprite registry. Sprite and colour are both rewritten, whichever of
    // the two changed.
    airlineIcon->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(icons->GetIconByName(gameMode->AirlineIcon())));
    airlineIcon->SetColor(icons->GetColorByCode(gameMode->AirlineIconColor().value_or("")));
}

} // namespace Source::Ui::MainMenu
