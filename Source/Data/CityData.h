#pragma once

#include "Engine/Core/EnumNames.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"

#include <array>
#include <string>

namespace Source::Data {

enum class CitySize { Small = 0, Medium = 1, Large = 2 };

constexpr auto EnumNamesOf(CitySize) {
    return std::to_array<Engine::EnumName<CitySize>>(
        {{CitySize::Small, "Small"}, {CitySize::Medium, "Medium"}, {CitySize::Large, "Large"}});
}

/// Where a city's label sits beside its marker on the menu map: a set of flags.
enum class CityLabelPosition { None = 0, Top = 1, Bottom = 2, Center = 4, Left = 8, Right = 16 };

constexpr auto EnumNamesOf(CityLabelPosition) {
    return std::to_array<Engine::EnumName<CityLabelPosition>>({{CityLabelPosition::None, "None"},
                                                               {CityLabelPosition::Top, "Top"},
                                                               {CityLabelPosition::Bottom, "Bottom"},
                                                               {CityLabelPosition::Center, "Center"},
                                                               {CityLabelPosition::Left, "Left"},
                                                               {CityLabelPosition::Right, "Right"}});
}
constexpr CityLabelPosition operator|(CityLabelPosition a, CityLabelPosition b) {
    return static_cast<CityLabelPosition>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(CityLabelPosition set, CityLabelPosition flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// A city of a country map. Sprites are named, not held.
class CityData : public Engine::DataAsset {
public:
    // Read from Content/Data/Cities/<Country>/<City>.json (Fields() lists the keys).
    std::string cityId;   ///< unique across all maps; the value the save keeps as the current location
    std::string cityName; ///< translation term of the name
    Data::CitySize citySize = Data::CitySize::Small;
    CityLabelPosition labelPosition = CityLabelPosition::Top | CityLabelPosition::Center;
    Engine::Vec2 coordinates; ///< 0 to 1 on each axis across the country picture, from its lower-left corner
    std::string backgroundFarSprite;
    std::string backgroundNearSprite;

    /// "labelPosition" is a list of flag names (["Top", "Center"]).
    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<CityData>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    const std::string& CityId() const { return cityId; }
    /// The name in the current language.
    std::string CityName() const;
    Data::CitySize CitySize() const { return citySize; }
    Engine::Vec2 Coordinates() const { return coordinates; }
    const std::string& BackgroundFarSprite() const { return backgroundFarSprite; }
    const std::string& BackgroundNearSprite() const { return backgroundNearSprite; }
    CityLabelPosition LabelPosition() const { return labelPosition; }
};

} // namespace Source::Data
