#pragma once

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"
#include "Source/Data/AircraftData.h"

#include <string>
#include <vector>

namespace Source::Data {

struct AircraftRaritySprite {
    Rarity aircraftRarity = Rarity::Common;
    std::string borderSprite;

    Rarity AircraftRarity() const { return aircraftRarity; }
    const std::string& BorderSprite() const { return borderSprite; }
};

/// The border picture of each aircraft rarity.
class AircraftRaritySprites : public Engine::DataAsset {
public:
    // Read from Content/Data/Tables/AircraftRaritySprites.json (Fields() lists the keys).
    std::vector<AircraftRaritySprite> raritySprites;

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<AircraftRaritySprites>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    /// The border of the first entry of that rarity, else "" (no sprite).
    std::string GetBorderSprite(Rarity rarity) const;
};

} // namespace Source::Data
