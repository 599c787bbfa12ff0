/*
 * Loads one city of a map from JSON and translates its name on request. Most keys go straight into
 * members through the field table; the label position needs its own reader, because a list of flag
 * names has to be combined into one value.
 */
#include "Source/Data/CityData.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Localisation/TranslationService.h"

#include <vector>

namespace Source::Data {

namespace {

// Flags written as a list of names: ["Top", "Left"].
void ReadLabelPosition(const Engine::JsonReader& fields, std::string_view key, CityData& city) {
    // Without the key the city keeps its member default, Top with Center.
    if (!fields.Has(key)) {
        return;
    }
    std::vector<std::string> names;
    fields.Read(key, names);
    // Cleared first so that the list replaces the default: ["Left"] gives 8, where adding to the
    // default 1 | 4 would give 13.
    city.labelPosition = CityLabelPosition::None;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto flag = Engine::EnumFromName<CityLabelPosition>(names[i]);
        if (!flag) {
            // The index counts from 0, so a bad second name is reported as [1]. The code below
            // dereferences flag and relies on Fail not returning.
            fields.Fail(fields.PathOf(key) + "[" + std::to_string(i) + "]",
                        "unknown flag \"" + names[i] + "\" (Top, Bottom, Center, Left, Right or None)");
        }
        city.labelPosition = city.labelPosition | *flag;
    }
}

} // namespace

const Engine::AuthoredFields<CityData>& CityData::Fields() {
    static const Engine::AuthoredFields<CityData> fields{
        Engine::Field("cityId", &CityData::cityId, {.required = true}),
        Engine::Field("cityName", &CityData::cityName, {.required = true}),
        Engine::Field("citySize", &CityData::citySize),
        Engine::CustomField<CityData>("labelPosition", ReadLabelPosition),
        Engine::Field("coordinates", &CityData::coordinates, {.required = true}),
        Engine::Field("backgroundFarSprite", &CityData::backgroundFarSprite),
        Engine::Field("backgroundNearSprite", &CityData::backgroundNearSprite),
    };
    return fields;
}

void CityData::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

std::string CityData::CityName() const {
    return Engine::TranslationService::Instance().GetTranslation(cityName);
}

} // namespace Source::Data
