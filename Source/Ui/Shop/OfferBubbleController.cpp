/*
 * Keeps at most one offer bubble active in the menu by switching scene objects on and off. The
 * choice runs once at late begin-play and again on each purchase success event. No field records
 * the result: the active flags hold it, and ActiveBubble reads them back.
 */
#include "Source/Ui/Shop/OfferBubbleController.h"

namespace Source::Ui::Shop {

void OfferBubbleController::BeginPlay() {
    ActorComponent::BeginPlay();
    Purchasing::PurchaseSuccessEvent::Register(*this, &OfferBubbleController::OnPurchaseSuccess);
    subscribed = true;
}

void OfferBubbleController::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    UpdateActiveBubble();
}

void OfferBubbleController::OnDestroyed() {
    ActorComponent::OnDestroyed();
    if (subscribed) {
        Purchasing::PurchaseSuccessEvent::Unregister(*this, &OfferBubbleController::OnPurchaseSuccess);
        subscribed = false;
    }
}

void OfferBubbleController::OnPurchaseSuccess(const Purchasing::PurchaseSuccessEvent& hook) {
    (void)hook;
    UpdateActiveBubble();
}

void OfferBubbleController::UpdateActiveBubble() {
    // All go dark first, so a bubble that was on and can no longer show does not stay beside the
    // new choice.
    for (const auto& bubble : availableBubbles) {
        if (bubble) {
            bubble->GetSceneObject().SetActive(false);
        }
    }
    for (const auto& bubble : availableBubbles) {
        if (bubble && bubble->CanShow()) {
            bubble->GetSceneObject().SetActive(true);
            return;
        }
    }
}

Engine::Ref<OfferBubble> OfferBubbleController::ActiveBubble() const {
    for (const auto& bubble : availableBubbles) {
        if (bubble && bubble->GetSceneObject().IsActiveSelf()) {
            return bubble;
        }
    }
    return {};
}

} // namespace Source::Ui::Shop
