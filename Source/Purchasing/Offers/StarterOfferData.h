#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Purchasing/Offers/OfferData.h"
#include "Source/Ui/Shop/IAPProductView.h"

#include <memory>

namespace Source::Purchasing::Offers {

/// One prepared offer of the starter-offer popup: the offer asset and the store tile that shows it, on a child of
/// the popup.
class StarterOfferData : public Ovreline::Core::Components::ActorComponent {
public:
    std::shared_ptr<Offers::OfferData> offerData;
    Engine::Ref<Ui::Shop::IAPProductView> productView;

    const std::shared_ptr<Offers::OfferData>& OfferData() const { return offerData; }
    const Engine::Ref<Ui::Shop::IAPProductView>& ProductView() const { return productView; }
    std::int32_t Weight() const { return offerData ? offerData->Weight() : 0; }

    /// Hands the offer this world's game mode, then asks it; false without an offer or a view to show it.
    bool CanShow();
};

/// An aircraft offer, with the stat labels its layout fills.
class AircraftStarterOffer : public StarterOfferData {
public:
    Engine::Ref<Engine::Label> cashBonus, fuelCapacity;
};

} // namespace Source::Purchasing::Offers
