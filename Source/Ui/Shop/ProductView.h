#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Actor.h"
#include "Source/System/IUiGame.h"

#include <cstdint>
#include <string>

namespace Source::Ui::MainMenu {
class MainMenuManager;
}

namespace Source::Ui::Shop {

/// One tile of the shop: name, description, picture, price and buy button, and the mark shown once owned.
class ProductView : public Ovreline::Core::Actor {
public:
    Engine::Ref<Engine::Label> priceText;
    Engine::Ref<Engine::Label> productNameText, productDescriptionText;
    Engine::Ref<Engine::Image> productImage;
    Engine::Ref<Engine::Button> buyButton;
    Engine::Ref<Engine::SceneObject> purchasedObject;

    /// Refreshes the owned mark.
    virtual void UpdateDisplay() {}
    virtual void SaveData() {}
    /// The widgets that exist get the texts and sprite; the price always.
    virtual void Setup(const std::string& productName, const std::string& productDesc, const std::string& price,
                       const std::string& productSprite);
    /// The click sound.
    virtual void OnClick();

    /// The mark shows exactly when owned, the buy button exactly when not.
    void SetPurchased(bool purchased);
    bool IsPurchased() const;
    void EnablePrice(bool enable);
    void SetPrice(const std::string& price);

    void BeginPlay() override;

protected:
    void OnDestroyed() override;
    System::UiGameRef Game() const;
    Engine::Ref<MainMenu::MainMenuManager> MenuRoot() const;

private:
    std::uint64_t clickListener = 0;
};

} // namespace Source::Ui::Shop
