#include "Source/Data/AircraftPackage.h"

#include "Engine/Data/JsonReader.h"

namespace Source::Data {

void AircraftPackage::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.Require("id", id);
    fields.Read("description", description);
    fields.Require("quantity", quantity);
    fields.Require("price", price);
    fields.ReadEnum("priceCurrencyType", priceCurrencyType);
    fields.ReadAsset("aircraftData", aircraftData);
}

} // namespace Source::Data
