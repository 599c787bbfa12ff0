#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/UiLook.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Data/CurrencySprites.h"
#include "Source/System/UpdateResourceEvent.h"
#include "Source/Tools/CurrencyType.h"

#include <cstdint>
#include <memory>

namespace Source::Ui {

/// The price tag of a button: a currency icon and an amount, coloured by whether the player can pay it.
class CurrencyButton : public Ovreline::Core::Components::ActorComponent {
public:
    std::shared_ptr<Data::CurrencySprites> currencySprites;
    Engine::Ref<Engine::Image> currencyImage;
    Engine::Ref<Engine::Label> currencyText;
    Engine::Color affordableColor = Engine::UiLook::TextDark;
    Engine::Color unaffordableColor = Engine::UiLook::Danger;

    /// Sets the price and redraws it.
    void SetCurrency(Tools::CurrencyType type, std::int32_t price);
    Tools::CurrencyType CurrencyType() const { return currencyType; }
    std::int32_t Amount() const { return amount; }

    void LateBeginPlay() override;

protected:
    void OnDestroyed() override;

private:
    void OnUpdateResource(const System::UpdateResourceEvent& event);
    void Colour(bool affordable);

    Tools::CurrencyType currencyType = Tools::CurrencyType::Cash;
    std::int32_t amount = 0;
    bool subscribed = false;
};

} // namespace Source::Ui
