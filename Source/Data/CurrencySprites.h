#pragma once

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"
#include "Source/Tools/CurrencyType.h"

#include <string>
#include <vector>

namespace Source::Data {

struct CurrencySprite {
    Tools::CurrencyType currencyType = Tools::CurrencyType::Cash;
    std::string iconSprite;

    Tools::CurrencyType CurrencyType() const { return currencyType; }
    const std::string& IconSprite() const { return iconSprite; }
};

/// The icon of each currency.
class CurrencySprites : public Engine::DataAsset {
public:
    // Read from Content/Data/Tables/CurrencySprites.json (Fields() lists the keys).
    std::vector<CurrencySprite> currencySprites;

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<CurrencySprites>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    /// The icon of the first entry of that currency; "" (no sprite), logged as information, when there is none or
    /// its sprite is empty.
    std::string GetIcon(Tools::CurrencyType currencyType) const;
};

} // namespace Source::Data
