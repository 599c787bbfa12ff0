#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Source/Purchasing/ProductDatabase.h"
#include "Source/Purchasing/PurchaseEvents.h"
#include "Source/Purchasing/StarterPackReward.h"
#include "Source/Purchasing/SubProductGroup.h"
#include "Source/Purchasing/VornProduct.h"
#include "Source/Season/GoldPassActivatedEvent.h"
#include "Source/Ui/Shop/ProductView.h"

#include <memory>
#include <string>

namespace Source::Data {
class AircraftData;
}

namespace Source::Ui::Shop {

/// The product's description in the current language; empty for a product that has none.
std::string DescriptionOf(const Purchasing::VornProduct& product);

/// "25%": the fraction in whole percent, halves away from zero.
std::string PercentText(float fraction);
/// "132Gal": whole gallons of `litres`, a hair under a whole one counting as it.
std::string GallonsText(float litres);

/// A tile bought through the platform store. It shows "No connection" and cannot be tapped until the store's
/// prices are known; a tap publishes IAPProductTappedEvent and the shop runs the purchase.
class IAPProductView : public ProductView {
public:
    static constexpr const char* NoConnectionText = "No connection";

    using ProductView::Setup;
    virtual void Setup(std::shared_ptr<Purchasing::VornProduct> inProduct);
    /// The store's price, and the button answering; a product the store does not list keeps "No connection" and
    /// stays closed, as does every tile while purchases are disabled.
    void SetIAPPrice(const Purchasing::ProductDatabase& productDatabase);
    void OnClick() override;

    Purchasing::SubProductGroup SubProductGroup() const;
    const std::shared_ptr<Purchasing::VornProduct>& Product() const { return product; }

protected:
    std::shared_ptr<Purchasing::VornProduct> product;
};

/// An aircraft sold in the store, with its next level's stats; owned once unlocked. A product whose reward is
/// no aircraft shows no stats and is never owned.
class AircraftIAPProductView : public IAPProductView {
public:
    Engine::Ref<Engine::Label> cpStat, cashBonusStat, fuelCapacityStat;
    Engine::Ref<Engine::Image> backgroundAircraftImage;

    using IAPProductView::Setup;
    void Setup(std::shared_ptr<Purchasing::VornProduct> inProduct) override;
    void SetStats();
    void UpdateDisplay() override;

private:
    std::shared_ptr<Data::AircraftData> aircraftData;
};

/// Every store aircraft at once; owned once bought or once every one of them is unlocked, which it then stores.
class BundleIAPProductView : public IAPProductView {
public:
    void BeginPlay() override;
    bool HasBundle() const;
    void UpdateDisplay() override;
    void SaveData() override;

protected:
    void OnDestroyed() override;

private:
    void PurchaseListener(const Purchasing::PurchaseSuccessEvent& hook);
};

/// The starter pack with what it holds; owned once bought.
class StarterPackIAPProductView : public IAPProductView {
public:
    Engine::Ref<Engine::Label> tokens, crates, cash;

    using IAPProductView::Setup;
    void Setup(std::shared_ptr<Purchasing::VornProduct> inProduct) override;
    void SetStats(const Purchasing::StarterPackReward& starterPack);
    void UpdateDisplay() override;
};

/// Double cash or instant repair; owned while the game has it.
class UpgradeIAPProductView : public IAPProductView {
public:
    /// Other sub-groups are refused when the product loads; here they read as not owned.
    bool HasUpgrade() const;
    void UpdateDisplay() override;
};

/// The offer that takes the ads away; owned while the game has it.
class NoAdsOfferView : public IAPProductView {
public:
    using IAPProductView::Setup;
    void Setup(std::shared_ptr<Purchasing::VornProduct> inProduct) override;
    void UpdateDisplay() override;
    bool IsNoAdsOfferBought() const;
};

/// The season's gold pass; owned while active. Outside a season a tap fails at once, with no store request.
class SeasonPassProductView : public IAPProductView {
public:
    using IAPProductView::Setup;
    void Setup(std::shared_ptr<Purchasing::VornProduct> inProduct) override;
    bool HasUpgrade() const;
    void UpdateDisplay() override;
    void OnClick() override;

protected:
    void OnDestroyed() override;

private:
    void OnGoldPassActivated(const Season::GoldPassActivatedEvent& hook);
    bool SeasonActive() const;
    bool subscribed = false;
};

} // namespace Source::Ui::Shop
