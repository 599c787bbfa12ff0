#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/RoutineHost.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Source/Purchasing/PurchaseEvents.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/ResourceUpdater.h"
#include "Source/Ui/Shop/ShopEvents.h"
#include "Source/Ui/Shop/ShopNavigationalButton.h"
#include "Source/Ui/Shop/ShopSegment.h"
#include "Source/Ui/Shop/ShopStateArgs.h"
#include "Source/Ui/UiState.h"
#include "Source/Ui/Widgets/RectScroller.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Source::Ui::Shop {

/// The shop screen: its segments in display order, set up once and refreshed at every entry, scrolled to the
/// group it was opened for one frame after it shows. It runs every store purchase a store-priced tile starts in
/// the main menu (loading, success and failure panels and sounds), and sends the cash and tokens of a closing
/// rewarding panel flying to its own counters while it is shown.
class IAPShopState : public UiState {
public:
    Engine::Ref<Widgets::RectScroller> rectScroller;
    std::vector<Engine::Ref<ShopSegment>> shopSegments;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::SceneObject> successfulPurchase, failedPurchase, loadingPanel;
    Engine::Ref<ResourceUpdater> cashResourceUpdater, tokensResourceUpdater;
    /// The store requests go through it.
    std::shared_ptr<Purchasing::ProductDatabase> productDatabase;

    void SetArgs(const ShopStateArgs& args) { openingProductGroup = args.ProductGroup(); }
    Purchasing::ProductGroup OpeningProductGroup() const { return openingProductGroup; }

    void BeginPlay() override;
    void LateBeginPlay() override;
    void Enter() override;

    void Close();
    void OnNavigate(const ShopNavigationalButton& navigationalButton);
    void ScrollToDefault();
    /// The first segment of the group, hidden or not; nothing moves without one.
    void ScrollToSegment(Purchasing::ProductGroup productGroup);
    /// The segment a scroll to the group goes to; empty without one.
    Engine::Ref<ShopSegment> SegmentOf(Purchasing::ProductGroup productGroup) const;
    void EnableLoadingPanel(bool enable);
    void UpdateShopSegments();
    void SaveShopSegments();

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

private:
    void OnIAPInitialised(const Purchasing::IAPInitializedEvent& event);
    void OnProductTapped(const IAPProductTappedEvent& event);
    void OnPurchaseSucceeded(const Purchasing::PurchaseSuccessEvent& event);
    void OnPurchaseOnDemand(const Purchasing::PurchaseSuccessEvent& event);
    void OnPurchaseFailed(const Purchasing::PurchaseFailedEvent& event);
    void OnPurchaseCancelled(const Purchasing::PurchaseCancelledEvent& event);
    void RewardingCompleted(const MainMenu::RewardingCompletedEvent& event);
    void SetupSegments();
    void StartScrolling();

    Purchasing::ProductGroup openingProductGroup = Purchasing::ProductGroup::None;
    Engine::RoutineHandle scrollingRoutine;
    std::uint64_t closeListener = 0;
    bool subscribed = false;
    bool rewardsSubscribed = false;
};

} // namespace Source::Ui::Shop
