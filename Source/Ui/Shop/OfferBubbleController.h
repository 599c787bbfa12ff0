#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Purchasing/PurchaseEvents.h"
#include "Source/Ui/Shop/OfferBubble.h"

#include <vector>

namespace Source::Ui::Shop {

/// Shows at most one offer bubble: the first of its list, in priority order, that can show. It chooses when the
/// menu starts and after every store purchase, and at no other time.
class OfferBubbleController : public Ovreline::Core::Components::ActorComponent {
public:
    std::vector<Engine::Ref<OfferBubble>> availableBubbles;

    /// Bubbles after the one shown are not asked: asking the starter pack's would start its countdown.
    void UpdateActiveBubble();
    /// The shown bubble; empty when none can show.
    Engine::Ref<OfferBubble> ActiveBubble() const;

    void BeginPlay() override;
    void LateBeginPlay() override;

protected:
    void OnDestroyed() override;

private:
    void OnPurchaseSuccess(const Purchasing::PurchaseSuccessEvent& hook);
    bool subscribed = false;
};

} // namespace Source::Ui::Shop
