/*
 * Shows a price with its currency icon and colours the amount by whether it can be paid.
 * SetCurrency stores the type and price and checks them once against the economy; later resource
 * events are compared with those stored values.
 */
#include "Source/Ui/CurrencyButton.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Ovreline/Core/World.h"
#include "Source/System/EconomyHandler.h"
#include "Source/System/IUiGame.h"

#include <string>

namespace Source::Ui {

void CurrencyButton::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    System::UpdateResourceEvent::Register(*this, &CurrencyButton::OnUpdateResource);
    subscribed = true;
}

void CurrencyButton::OnDestroyed() {
    ActorComponent::OnDestroyed();
    if (subscribed) {
        System::UpdateResourceEvent::Unregister(*this, &CurrencyButton::OnUpdateResource);
    }
}

void CurrencyButton::SetCurrency(Tools::CurrencyType type, std::int32_t price) {
    currencyType = type;
    amount = price;
    if (currencyImage && currencySprites) {
        currencyImage->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(currencySprites->GetIcon(type)));
    }
    if (currencyText) {
        currencyText->SetText(std::to_string(price));
    }
    auto world = GetWorld();
    const auto gameMode = world ? System::UiGameRef(world->GetGameMode()) : System::UiGameRef();
    // Without a game mode the text keeps its present colour until a matching resource event
    // arrives.
    if (gameMode) {
        Colour(gameMode->GetEconomyHandler().HasResource(price, type));
    }
}

void CurrencyButton::OnUpdateResource(const System::UpdateResourceEvent& event) {
    if (event.Type() == currencyType) {
        // The event's amount is compared as a full balance, and a balance equal to the price is
        // enough: 100 pays for 100, 99 does not.
        Colour(event.ResourceAmount() >= amount);
    }
}

void CurrencyButton::Colour(bool affordable) {
    if (currencyText) {
        currencyText->SetColor(affordable ? affordableColor : unaffordableColor);
    }
}

} // namespace Source::Ui
