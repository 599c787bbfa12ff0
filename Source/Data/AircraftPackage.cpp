/*
 * Binds an offer's JSON keys to its members in one table and loads the offer through that table;
 * id, quantity and price are marked required, and the two numbers have a lower bound of 0.
 */
#include "Source/Data/AircraftPackage.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"

namespace Source::Data {

const Engine::AuthoredFields<AircraftPackage>& AircraftPackage::Fields() {
    // Built on the first call and shared by later ones.
    static const Engine::AuthoredFields<AircraftPackage> fields{
        Engine::Field("id", &AircraftPackage::id, {.required = true}),
        Engine::Field("description", &AircraftPackage::description),
        Engine::Field("quantity", &AircraftPackage::quantity, {.required = true, .min = 0}),
        Engine::Field("price", &AircraftPackage::price, {.required = true, .min = 0}),
        Engine::Field("priceCurrencyType", &AircraftPackage::priceCurrencyType),
        Engine::Field("aircraftData", &AircraftPackage::aircraftData),
    };
    return fields;
}

void AircraftPackage::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

} // namespace Source::Data
