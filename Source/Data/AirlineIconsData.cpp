/*
 * Loads the airline icons and palette from JSON and answers lookups that always give a usable
 * value: an unknown icon name or colour code falls back to the authored default. Read runs the
 * base class first and then the field table, which stores straight into the members that both
 * lookups search.
 */
#include "Source/Data/AirlineIconsData.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"

#include <algorithm>

namespace Source::Data {

namespace {

/// Colours closer than this (summed squared channel differences) are the same colour.
constexpr float SameColourLimit = 9.99999944e-11f;

} // namespace

bool AirlineIconsData::SameColour(Engine::Color a, Engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // A gap of 0.000005 in one channel squares to 2.5e-11 and still counts as equal; 0.00002 gives
    // 4e-10 and does not.
    return dr * dr + dg * dg + db * db + da * da < SameColourLimit;
}

const Engine::AuthoredFields<AirlineIconsData>& AirlineIconsData::Fields() {
    static const Engine::AuthoredFields<AirlineIconsData> fields{
        Engine::Field("icons", &AirlineIconsData::icons, {.required = true}),
        Engine::Field("defaultIcon", &AirlineIconsData::defaultIcon, {.required = true}),
        Engine::Field("colors", &AirlineIconsData::colors, {.required = true}),
        Engine::Field("defaultColor", &AirlineIconsData::defaultColor, {.required = true}),
    };
    return fields;
}

void AirlineIconsData::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

const std::string& AirlineIconsData::GetIconByName(std::optional<std::string_view> iconName) const {
    // Either return refers to a string inside this asset, so callers must not keep the reference
    // beyond the asset or a change to icons.
    if (iconName) {
        auto found = std::find(icons.begin(), icons.end(), *iconName);
        if (found != icons.end()) {
            return *found;
        }
    }
    return defaultIcon;
}

Engine::Color AirlineIconsData::GetColorByCode(std::string_view colorCode) const {
    Engine::Color parsed;
    if (!Engine::Color::TryParse(colorCode, parsed)) {
        return defaultColor;
    }
    auto found = std::find_if(colors.begin(), colors.end(), [&](Engine::Color c) { return SameColour(c, parsed); });
    // The end test has to come first, because the second test dereferences found.
    if (found == colors.end() || SameColour(*found, Engine::Color::Clear())) {
        return defaultColor;
    }
    return *found;
}

} // namespace Source::Data
