#include "Source/Data/CityData.h"

#include "Engine/Data/JsonReader.h"
#include "Engine/Localisation/TranslationService.h"

#include <vector>

namespace Source::Data {

void CityData::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.Require("cityId", cityId);
    fields.Require("cityName", cityName);
    fields.ReadEnum("citySize", citySize);
    if (fields.Has("labelPosition")) {
        std::vector<std::string> names;
        fields.Read("labelPosition", names);
        labelPosition = CityLabelPosition::None;
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto flag = Engine::EnumFromName<CityLabelPosition>(names[i]);
            if (!flag) {
                fields.Fail("labelPosition[" + std::to_string(i) + "]",
                            "unknown flag \"" + names[i] + "\" (Top, Bottom, Center, Left, Right or None)");
            }
            labelPosition = labelPosition | *flag;
        }
    }
    fields.Require("coordinates", coordinates);
    fields.Read("backgroundFarSprite", backgroundFarSprite);
    fields.Read("backgroundNearSprite", backgroundNearSprite);
}

std::string CityData::CityName() const {
    return Engine::TranslationService::Instance().GetTranslation(cityName);
}

} // namespace Source::Data
