#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Ovreline/Core/World.h"
#include "Source/AircraftPackages/AircraftPackagesGeneratedEvent.h"
#include "Source/Crates/CrateConfiguration.h"
#include "Source/Purchasing/ProductDatabase.h"
#include "Source/Purchasing/ProductGroup.h"
#include "Source/Ui/Shop/ProductView.h"
#include "Source/Ui/Shop/ShopEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace Source::AircraftPackages {
class AircraftPackagesSubSystem;
}
namespace Source::Purchasing {
class ShopSubsystem;
}

namespace Source::Ui::Shop {

/// One product group of the shop: its tiles, spawned from its template into its layout. Set up once, refreshed
/// at every entry of the shop; a hidden segment is inactive but stays a scroll target.
class ShopSegment : public Ovreline::Core::Components::ActorComponent {
public:
    Purchasing::ProductGroup productGroup = Purchasing::ProductGroup::None;
    Engine::Ref<Engine::SceneObject> productsLayoutGroup;
    const Engine::Template* productTemplate = nullptr;

    Purchasing::ProductGroup ProductGroup() const { return productGroup; }
    virtual bool ShowSegment() const { return true; }
    /// Builds the tiles; the base forgets the ones it held (without destroying them).
    virtual void Setup();
    /// Takes the store's prices.
    virtual void LoadOnlineData() {}

    bool HasProductViews() const { return !productViews.empty(); }
    const std::vector<Engine::Ref<ProductView>>& ProductViews() const { return productViews; }
    /// Hidden: the segment inactive. Shown: active, every tile's owned mark refreshed.
    void UpdateDisplay();
    void SaveData();
    /// Destroys every tile.
    void ResetProducts();

    /// A tile of the template under the layout, named `name` so that scripts find it.
    template <class T>
    Engine::Ref<T> SpawnProductView(const std::string& name) {
        const auto world = GetWorld();
        if (!world || !productTemplate || !productsLayoutGroup) {
            return {};
        }
        auto view = world->template SpawnActor<T>(*productTemplate, productsLayoutGroup);
        view->GetSceneObject().SetName(name);
        productViews.push_back(view);
        return view;
    }

protected:
    std::vector<Engine::Ref<ProductView>> productViews;
};

/// The store-priced products of the database in the segment's group, in database order.
class IAPShopSegment : public ShopSegment {
public:
    std::shared_ptr<Purchasing::ProductDatabase> productDatabase;

    void Setup() override;
    void LoadOnlineData() override;
};

/// The gold pass: shown while a season runs.
class SeasonPassShopSegment : public IAPShopSegment {
public:
    bool ShowSegment() const override;
};

/// The starter pack with its countdown: shown until the countdown runs out.
class StarterPackShopSegment : public IAPShopSegment {
public:
    Engine::Ref<Engine::Label> countdownNumber;

    void Setup() override;
    bool ShowSegment() const override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

private:
    Engine::Ref<Purchasing::ShopSubsystem> shopSubsystem;
};

/// Cash packs priced in tokens.
class CashShopSegment : public ShopSegment {
public:
    std::shared_ptr<Purchasing::ProductDatabase> productDatabase;

    void Setup() override;
};

/// One tile per crate configuration, in list order.
class CrateShopSegment : public ShopSegment {
public:
    std::vector<std::shared_ptr<Source::Crates::CrateConfiguration>> crateConfigurations;

    void Setup() override;
};

/// The parts packages on offer now, rebuilt whenever a new set is drawn, with the time to the next set.
class AircraftPackagesShopSegment : public ShopSegment {
public:
    Engine::Ref<Engine::Label> timerText;

    void Setup() override;
    void LateBeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    void SpawnPackages();
    /// The timer and the bought marks; nothing without tiles.
    void UpdatePackages();

protected:
    void OnDestroyed() override;

private:
    void AircraftPackagePurchased(const AircraftPackagePurchasedEvent& event);
    void AircraftPackagesGenerated(const AircraftPackages::AircraftPackagesGeneratedEvent& event);

    Engine::Ref<AircraftPackages::AircraftPackagesSubSystem> aircraftPackagesSystem;
    bool subscribed = false;
};

} // namespace Source::Ui::Shop
