/*
 * Loads a list pairing currencies with icon sprites and looks an icon up by currency. The list is
 * searched from the front on each call, so authored order matters when a currency appears twice.
 */
#include "Source/Data/CurrencySprites.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"

#include <algorithm>

namespace Source::Data {

namespace {

const Engine::AuthoredFields<CurrencySprite>& EntryFields() {
    // Only the sprite is marked required; the currency member starts as Cash.
    static const Engine::AuthoredFields<CurrencySprite> fields{
        Engine::Field("currencyType", &CurrencySprite::currencyType),
        Engine::Field("iconSprite", &CurrencySprite::iconSprite, {.required = true}),
    };
    return fields;
}

} // namespace

const Engine::AuthoredFields<CurrencySprites>& CurrencySprites::Fields() {
    static const Engine::AuthoredFields<CurrencySprites> fields{
        Engine::ObjectsField("currencySprites", &CurrencySprites::currencySprites, EntryFields()),
    };
    return fields;
}

void CurrencySprites::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

std::string CurrencySprites::GetIcon(Tools::CurrencyType currencyType) const {
    auto found = std::find_if(currencySprites.begin(), currencySprites.end(),
                              [&](const auto& entry) { return entry.currencyType == currencyType; });
    // Only the first match counts: if its sprite is empty, a later entry for the same currency is
    // not tried. The end test guards the dereference after it.
    if (found == currencySprites.end() || found->iconSprite.empty()) {
        Engine::Log::Info("There is no Icon Sprite set for Currency " + Engine::EnumToString(currencyType));
        return {};
    }
    return found->iconSprite;
}

} // namespace Source::Data
