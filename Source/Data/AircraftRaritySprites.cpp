#include "Source/Data/AircraftRaritySprites.h"

#include "Engine/Data/JsonReader.h"

#include <algorithm>

namespace Source::Data {

void AircraftRaritySprites::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.ReadObjects("raritySprites", [&](const Engine::JsonReader& entryFields, std::size_t) {
        AircraftRaritySprite entry;
        entryFields.ReadEnum("aircraftRarity", entry.aircraftRarity);
        entryFields.Require("borderSprite", entry.borderSprite);
        raritySprites.push_back(std::move(entry));
    });
}

std::string AircraftRaritySprites::GetBorderSprite(Rarity rarity) const {
    auto found = std::find_if(raritySprites.begin(), raritySprites.end(),
                              [&](const auto& entry) { return entry.aircraftRarity == rarity; });
    return found != raritySprites.end() ? found->borderSprite : std::string();
}

} // namespace Source::Data
