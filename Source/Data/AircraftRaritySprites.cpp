/*
 * Loads a list of rarity and border sprite pairs and looks a border up by rarity. The list is
 * described by two tables, EntryFields for one pair and Fields for the asset, and the lookup scans
 * it in authored order.
 */
#include "Source/Data/AircraftRaritySprites.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"

#include <algorithm>

namespace Source::Data {

namespace {

const Engine::AuthoredFields<AircraftRaritySprite>& EntryFields() {
    static const Engine::AuthoredFields<AircraftRaritySprite> fields{
        Engine::Field("aircraftRarity", &AircraftRaritySprite::aircraftRarity),
        Engine::Field("borderSprite", &AircraftRaritySprite::borderSprite, {.required = true}),
    };
    return fields;
}

} // namespace

const Engine::AuthoredFields<AircraftRaritySprites>& AircraftRaritySprites::Fields() {
    static const Engine::AuthoredFields<AircraftRaritySprites> fields{
        Engine::ObjectsField("raritySprites", &AircraftRaritySprites::raritySprites, EntryFields()),
    };
    return fields;
}

void AircraftRaritySprites::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

std::string AircraftRaritySprites::GetBorderSprite(Rarity rarity) const {
    // With two entries for one rarity, the later one is not reached.
    auto found = std::find_if(raritySprites.begin(), raritySprites.end(),
                              [&](const auto& entry) { return entry.aircraftRarity == rarity; });
    // Returns a copy, so the caller's text does not depend on the list staying unchanged.
    return found != raritySprites.end() ? found->borderSprite : std::string();
}

} // namespace Source::Data
