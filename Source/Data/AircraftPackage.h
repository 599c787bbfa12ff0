#pragma once

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"
#include "Source/Data/AircraftData.h"
#include "Source/Tools/CurrencyType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Source::Data {

/// A shop offer: a number of one aircraft's parts for an amount of one currency.
class AircraftPackage : public Engine::DataAsset {
public:
    // Read from Content/Data/Packages/<Offer>.json (Fields() lists the keys).
    std::string id; ///< unique; the value the save keeps in "currentAircraftPackages"
    std::string description;
    std::int32_t quantity = 0;
    std::int32_t price = 0;
    Tools::CurrencyType priceCurrencyType = Tools::CurrencyType::Cash;
    std::shared_ptr<Data::AircraftData> aircraftData;

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<AircraftPackage>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    const std::string& Id() const { return id; }
    const std::string& Description() const { return description; }
    std::int32_t Quantity() const { return quantity; }
    std::int32_t Price() const { return price; }
    Tools::CurrencyType PriceCurrencyType() const { return priceCurrencyType; }
    const std::shared_ptr<Data::AircraftData>& AircraftData() const { return aircraftData; }
};

} // namespace Source::Data
