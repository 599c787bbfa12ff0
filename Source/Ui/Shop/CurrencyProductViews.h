#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Source/AdsEvents.h"
#include "Source/Crates/CrateConfiguration.h"
#include "Source/Crates/FreeCrateEvents.h"
#include "Source/Data/AircraftPackage.h"
#include "Source/Data/AircraftRaritySprites.h"
#include "Source/Purchasing/VornProduct.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Ui/CurrencyButton.h"
#include "Source/Ui/Shop/ProductView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Source::Crates {
class CrateSubsystem;
}

namespace Source::Ui::Shop {

/// The tiles bought with a game currency. The balance is checked first (a shortage publishes
/// NotEnoughResourceEvent naming the currency that is short); a price in tokens is confirmed first; then the price
/// is taken and the product granted at once, and the save written.
class CurrencyProductView : public ProductView {
protected:
    /// `ready` is asked before anything is taken, and again when a confirmation comes back; `grant` runs once
    /// the price was taken.
    void Buy(std::int32_t price, Tools::CurrencyType currency, std::function<bool()> ready,
             std::function<void()> grant);
};

/// Cash bought with tokens.
class CashProductView : public CurrencyProductView {
public:
    Engine::Ref<CurrencyButton> currencyButton;

    void SetCashProduct(std::shared_ptr<Purchasing::VornProduct> product);
    void OnClick() override;
    /// The product's reward with the shop's rewarding panel; a grant that fails after all gives the tokens back.
    void GrantReward();
    const std::shared_ptr<Purchasing::VornProduct>& CashProduct() const { return cashProduct; }

private:
    std::shared_ptr<Purchasing::VornProduct> cashProduct;
};

/// A crate for its price, or, for a free-with-ad crate while free ones are held, for a watched ad; with the free
/// crates held and the time to the next one.
class CrateProductView : public CurrencyProductView {
public:
    Engine::Ref<CurrencyButton> currencyButton;
    Engine::Ref<Engine::SceneObject> freeAdButton;
    Engine::Ref<Engine::Label> freeAdProgressText;
    Engine::Ref<Engine::Label> timerText;
    Engine::Ref<Engine::SceneObject> adIcon;

    void BeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    void Setup(const std::string& productName, const std::string& productDesc, const std::string& price,
               const std::string& productSprite) override;
    void SetCrateConfiguration(std::shared_ptr<Source::Crates::CrateConfiguration> configuration);
    void UpdateView();
    void UpdateTimerText();
    void UpdateAdIconStatus();
    void OnClick() override;
    /// The crate opened in the shop's crate modal, which draws, grants and saves.
    void GrantReward();
    void OnFreeAdClick();
    const std::shared_ptr<Source::Crates::CrateConfiguration>& CrateConfiguration() const { return crateConfiguration; }

protected:
    void OnDestroyed() override;

private:
    void FreeCrateAvailable(const Source::Crates::FreeCrateAvailableEvent& hook);
    void FreeCrateGranted(const RewardCrateForAdEvent& hook);
    bool CanOpen() const;
    Engine::Ref<Source::Crates::CrateSubsystem> CrateSubsystem() const;

    std::shared_ptr<Source::Crates::CrateConfiguration> crateConfiguration;
    std::string timerTranslation;
    bool showTimer = false;
    /// This tile asked for the crate ad now answering.
    bool adAsked = false;
    bool subscribed = false;
    std::uint64_t freeAdListener = 0;
};

/// Parts of one aircraft for a price; marked bought by its segment.
class AircraftPackageProductView : public CurrencyProductView {
public:
    std::shared_ptr<Data::AircraftRaritySprites> aircraftRaritySprites;
    Engine::Ref<Engine::Label> partsQuantityText;
    Engine::Ref<Engine::Image> borderImage;
    Engine::Ref<CurrencyButton> currencyButton;

    void SetupAircraftPackage(std::shared_ptr<Data::AircraftPackage> package, std::int32_t partsQuantity);
    void OnClick() override;
    /// The parts into the aircraft and the package claimed, the save written, then the parts panel.
    void GrantAndShowReward();
    void ShowRewarding();
    const std::shared_ptr<Data::AircraftPackage>& AircraftPackage() const { return aircraftPackage; }

private:
    std::shared_ptr<Data::AircraftPackage> aircraftPackage;
};

} // namespace Source::Ui::Shop
