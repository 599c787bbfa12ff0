#pragma once

#include "Engine/Data/DataAsset.h"
#include "Source/Aircrafts/FlightEnhancements.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Source::Ui {

/// One flight aid offered on the airport screen: its flag, its cash price and the term of its name.
struct EnhancementOffer {
    Aircrafts::FlightEnhancements::Enhancement enhancement = Aircrafts::FlightEnhancements::Enhancement::None;
    std::int32_t price = 0;
    std::string term;
};

/// The tuning of the flight scenes' screens (Content/Data/Ui/FlightScreens.json): the aids the airport screen
/// sells, how long the pre-flight card stays, how far a message of the strip rises and the factor the briefing
/// shows on doubled cash.
class FlightScreenSettings : public Engine::DataAsset {
public:
    std::vector<EnhancementOffer> enhancements;
    float preFlightClipLength = 3; ///< game seconds
    float moveDistance = 60;       ///< layout units
    std::int32_t rewardMultiplier = 2;

    void Read(const Engine::JsonReader& fields) override;
};

} // namespace Source::Ui
