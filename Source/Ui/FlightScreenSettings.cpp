/*
 * Fills the flight screens' tuning from JSON: the base asset's fields first, then one offer per
 * entry of the "enhancements" list, then the plain numbers. Range checks run on the values once
 * read and report through the reader under the field's own name.
 */
#include "Source/Ui/FlightScreenSettings.h"

#include "Engine/Data/JsonReader.h"

namespace Source::Ui {

void FlightScreenSettings::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    using E = Aircrafts::FlightEnhancements::Enhancement;
    fields.ReadObjects("enhancements", [this](const Engine::JsonReader& offer, std::size_t) {
        EnhancementOffer entry;
        // Maps the text in the data to an enum flag, so a new flag needs its name added here
        // before data can use it.
        offer.ReadEnum("enhancement", entry.enhancement,
                       {{"WithAutoPilot", E::WithAutoPilot},
                        {"WithGroundView", E::WithGroundView},
                        {"WithPreciseDistance", E::WithPreciseDistance},
                        {"WithBetterTerrainWarning", E::WithBetterTerrainWarning},
                        {"WithoutRandomFailures", E::WithoutRandomFailures},
                        {"WithoutTurbulenceEffect", E::WithoutTurbulenceEffect}});
        offer.Require("price", entry.price);
        offer.Require("term", entry.term);
        // A price of 0 passes, so an aid can be free; -1 is reported.
        if (entry.price < 0) {
            offer.Fail("price", "a price is 0 or more");
        }
        enhancements.push_back(std::move(entry));
    });
    fields.Read("preFlightClipLength", preFlightClipLength);
    fields.Read("moveDistance", moveDistance);
    fields.Read("rewardMultiplier", rewardMultiplier);
    if (preFlightClipLength < 0) {
        fields.Fail("preFlightClipLength", "the card's time is 0 s or more");
    }
}

} // namespace Source::Ui
