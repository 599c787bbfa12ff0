#pragma once

#include "Ovreline/Tools/Events/Event.h"
#include "Source/Data/AircraftPackage.h"
#include "Source/Purchasing/VornProduct.h"

#include <memory>
#include <utility>

namespace Source::Ui::Shop {

/// A store-priced tile was tapped: the shop (or the starter offer) runs the store purchase.
class IAPProductTappedEvent : public Ovreline::Tools::Events::Event<IAPProductTappedEvent> {
public:
    explicit IAPProductTappedEvent(std::shared_ptr<Purchasing::VornProduct> product) : product(std::move(product)) {}
    const std::shared_ptr<Purchasing::VornProduct>& Product() const { return product; }

private:
    std::shared_ptr<Purchasing::VornProduct> product;
};

/// A parts package was paid for; the packages segment marks it bought.
class AircraftPackagePurchasedEvent : public Ovreline::Tools::Events::Event<AircraftPackagePurchasedEvent> {
public:
    explicit AircraftPackagePurchasedEvent(std::shared_ptr<Data::AircraftPackage> package)
        : package(std::move(package)) {}
    const std::shared_ptr<Data::AircraftPackage>& AircraftPackage() const { return package; }

private:
    std::shared_ptr<Data::AircraftPackage> package;
};

} // namespace Source::Ui::Shop
