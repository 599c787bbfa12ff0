/*
 * Fills a shop tile's widgets and turns taps on its buy button into the virtual OnClick, which
 * here just plays the sound. A widget that is not set is skipped. Ownership has no field of its
 * own: SetPurchased writes it to the active flag of the mark, and IsPurchased reads it back from
 * there.
 */
#include "Source/Ui/Shop/ProductView.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Ovreline/Core/World.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

namespace Source::Ui::Shop {

void ProductView::BeginPlay() {
    Actor::BeginPlay();
    // The listener tests its Ref at the click before using it. The call is virtual, so a derived
    // tile's own click handling runs.
    const Engine::Ref<ProductView> self(*this);
    clickListener = ListenToClicks(buyButton, [self] {
        if (self) {
            self->OnClick();
        }
    });
}

void ProductView::OnDestroyed() {
    Actor::OnDestroyed();
    UnlistenClicks(buyButton, clickListener);
}

void ProductView::Setup(const std::string& productName, const std::string& productDesc, const std::string& price,
                        const std::string& productSprite) {
    if (productNameText) {
        productNameText->SetText(productName);
    }
    if (productDescriptionText) {
        productDescriptionText->SetText(productDesc);
    }
    if (productImage) {
        // No empty frame where a picture is missing.
        auto sprite = Engine::VectorSpriteRegistry::Shared().Find(productSprite);
        // The test has to come before the move below, after which sprite may be empty.
        productImage->GetSceneObject().SetActive(sprite != nullptr);
        productImage->SetSprite(std::move(sprite));
    }
    SetPrice(price);
}

void ProductView::OnClick() {
    PlayClickSound();
}

void ProductView::SetPurchased(bool purchased) {
    if (purchasedObject) {
        purchasedObject->SetActive(purchased);
    }
    if (buyButton) {
        buyButton->GetSceneObject().SetActive(!purchased);
    }
}

bool ProductView::IsPurchased() const {
    // A tile without a mark object answers false, even after SetPurchased(true).
    return purchasedObject && purchasedObject->IsActiveSelf();
}

void ProductView::EnablePrice(bool enable) {
    if (buyButton) {
        buyButton->SetInteractable(enable);
    }
}

void ProductView::SetPrice(const std::string& price) {
    if (priceText) {
        priceText->SetText(price);
    }
}

System::UiGameRef ProductView::Game() const {
    const auto world = GetWorld();
    return world ? System::UiGameRef(world->GetGameMode()) : System::UiGameRef();
}

Engine::Ref<MainMenu::MainMenuManager> ProductView::MenuRoot() const {
    // Tiles are spawned into the shop's layout, below the menu's root.
    return GetSceneObject().GetComponentInParent<MainMenu::MainMenuManager>(true);
}

} // namespace Source::Ui::Shop
