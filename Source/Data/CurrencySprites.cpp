#include "Source/Data/CurrencySprites.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"

#include <algorithm>

namespace Source::Data {

void CurrencySprites::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.ReadObjects("currencySprites", [&](const Engine::JsonReader& entryFields, std::size_t) {
        CurrencySprite entry;
        entryFields.ReadEnum("currencyType", entry.currencyType);
        entryFields.Require("iconSprite", entry.iconSprite);
        currencySprites.push_back(std::move(entry));
    });
}

std::string CurrencySprites::GetIcon(Tools::CurrencyType currencyType) const {
    auto found = std::find_if(currencySprites.begin(), currencySprites.end(),
                              [&](const auto& entry) { return entry.currencyType == currencyType; });
    if (found == currencySprites.end() || found->iconSprite.empty()) {
        Engine::Log::Info("There is no Icon Sprite set for Currency " + Engine::EnumToString(currencyType));
        return {};
    }
    return found->iconSprite;
}

} // namespace Source::Data
