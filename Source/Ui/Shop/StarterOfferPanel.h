#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Purchasing/Offers/StarterOfferData.h"
#include "Source/Purchasing/ProductDatabase.h"
#include "Source/Purchasing/PurchaseEvents.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/EncouragingPanel.h"
#include "Source/Ui/Shop/IAPProductView.h"
#include "Source/Ui/Shop/ShopEvents.h"

#include <memory>
#include <vector>

namespace Source::Ui::Shop {

/// The starter offer: a popup of the map's queue that shows one store product the player does not own yet, drawn
/// by weight among its prepared offers once the store is up. It shows at most once a run, never during a menu
/// tutorial and never in a game begun fresh this run. Its buy button closes it and taps the offer's tile, so the
/// shop runs the purchase; its own loading, success and failure panels follow every store purchase of the menu.
class StarterOfferPanel : public EncouragingPanel {
public:
    using StarterOfferData = Purchasing::Offers::StarterOfferData;

    std::vector<Engine::Ref<StarterOfferData>> offersSceneObjects;
    std::shared_ptr<Purchasing::ProductDatabase> database;
    Engine::Ref<Engine::SceneObject> purchaseLoadingPanel, purchaseSuccessfulPanel, purchaseFailedPanel;

    /// Whether the popup showed in this run; nothing saves it.
    static bool IsStaterOfferPopupShown() { return isStaterOfferPopupShown; }
    /// For tests, which run several games in one process.
    static void SetShownForTests(bool shown) { isStaterOfferPopupShown = shown; }

    void BeginPlay() override;
    /// Not shown this run, no tutorial running, not a fresh game, and an offer chosen.
    bool CanShow() override;
    /// Clears the status panels left from purchases made while it was hidden.
    void ShowPopup() override;
    void OnBuyButtonClick();

    /// The offers that could show, in list order; fixed at begin-play.
    void CheckForUnBoughtOffers();
    Engine::Ref<StarterOfferData> GetRandomOffer() const;
    void SetupChosenOffer(const Engine::Ref<StarterOfferData>& chosenOffer);
    void DisableOffersSceneObjects();
    static void SetSceneObjectActive(const Engine::Ref<Engine::SceneObject>& object, bool active);

    const std::vector<Engine::Ref<StarterOfferData>>& UnBoughtOffers() const { return unBoughtOffers; }
    /// The chosen offer's tile; empty until one is chosen.
    const Engine::Ref<IAPProductView>& ProductView() const { return productView; }

protected:
    void OnDestroyed() override;

private:
    void RegisterEvents();
    void UnRegisterEvents();
    bool IsFreshGame() const;
    /// The status panels follow the purchase the buy button started, not the shop's: those the shop reports itself.
    bool FollowsPurchase() const;
    void OnIAPInitialized(const Purchasing::IAPInitializedEvent& hook);
    void OnIAPProductTappedEvent(const IAPProductTappedEvent& hook);
    void OnPurchasedEventTriggered(const Purchasing::PurchaseSuccessEvent& hook);
    void OnPurchaseFailEvenTriggered(const Purchasing::PurchaseFailedEvent& hook);
    void OnPurchaseCancelledEventTriggered(const Purchasing::PurchaseCancelledEvent& hook);

    static inline bool isStaterOfferPopupShown = false;
    System::UiGameRef gameMode;
    std::vector<Engine::Ref<StarterOfferData>> unBoughtOffers;
    Engine::Ref<IAPProductView> productView;
    bool registered = false;
    bool purchasing = false;
};

} // namespace Source::Ui::Shop
