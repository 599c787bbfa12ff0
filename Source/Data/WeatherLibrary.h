#pragma once

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"
#include "Source/Data/WeatherProfile.h"

#include <functional>
#include <memory>
#include <vector>

namespace Source::Data {

/// The weathers a flight may draw at random.
class WeatherLibrary : public Engine::DataAsset {
public:
    // Read from Content/Data/WeatherLibrary.json (Fields() lists the keys).
    std::vector<std::shared_ptr<WeatherProfile>> profiles;

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<WeatherLibrary>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    /// A profile drawn in proportion to its rarity, over the profiles ordered by rarity (equal rarities keep their
    /// list order); all rarities 0 give the first of that order; null for an empty library. Uses the shared
    /// weighted-random generator.
    std::shared_ptr<WeatherProfile> GetRandomProfile() const;
    /// The same with r from `draw(total)`, which must lie in [0, total).
    std::shared_ptr<WeatherProfile> GetRandomProfile(const std::function<int(int)>& draw) const;
};

} // namespace Source::Data
