#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Source::Data {

/// The airline icons and colours the player chooses from. An icon is its sprite's name; a colour is saved as its
/// code ("#" and six upper-case hexadecimal digits).
class AirlineIconsData : public Engine::DataAsset {
public:
    // Read from Content/Data/Tables/AirlineIconsData.json (Fields() lists the keys).
    std::vector<std::string> icons; ///< sprite names, unique
    std::string defaultIcon;
    std::vector<Engine::Color> colors; ///< opaque
    Engine::Color defaultColor;

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<AirlineIconsData>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    const std::vector<std::string>& Icons() const { return icons; }
    const std::vector<Engine::Color>& Colors() const { return colors; }
    Engine::Color DefaultColor() const { return defaultColor; }
    const std::string& DefaultIconName() const { return defaultIcon; }
    /// The icon of exactly that name; the default icon for any other name, "" or none.
    const std::string& GetIconByName(std::optional<std::string_view> iconName) const;
    /// The palette colour of the code; the default colour when the text is no colour code, no palette colour
    /// matches (or the match is the all-zero colour, which cannot be told from none).
    Engine::Color GetColorByCode(std::string_view colorCode) const;
    /// The four channels' squared differences sum to less than 1e-10.
    static bool SameColour(Engine::Color a, Engine::Color b);
};

} // namespace Source::Data
