/*
 * Loads the list of weather profiles and draws one at random, weighted by rarity. The overload
 * without arguments hands the shared generator to the other one, which does the work; passing
 * another `draw` makes the result predictable.
 */
#include "Source/Data/WeatherLibrary.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"
#include "Ovreline/Tools/WeightedRandom.h"

#include <algorithm>

namespace Source::Data {

const Engine::AuthoredFields<WeatherLibrary>& WeatherLibrary::Fields() {
    static const Engine::AuthoredFields<WeatherLibrary> fields{
        Engine::Field("profiles", &WeatherLibrary::profiles),
    };
    return fields;
}

void WeatherLibrary::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

std::shared_ptr<WeatherProfile> WeatherLibrary::GetRandomProfile() const {
    return GetRandomProfile([](int total) { return Ovreline::Tools::WeightedRandom::Next(total); });
}

std::shared_ptr<WeatherProfile> WeatherLibrary::GetRandomProfile(const std::function<int(int)>& draw) const {
    // Sorts a copy, as the method is const and the authored order must survive; the stable sort
    // makes a given draw pick the same profile each time.
    auto ordered = profiles;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->Rarity() < b->Rarity(); });
    return Ovreline::Tools::WeightedRandom::Get(
               ordered, [](const auto& profile) { return profile->Rarity(); }, draw)
        .value_or(nullptr);
}

} // namespace Source::Data
