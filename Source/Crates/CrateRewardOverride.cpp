/*
 * Declares the JSON keys of a crate's fixed content as two nested tables, one for the list and one
 * for the objects in it.
 */
#include "Source/Crates/CrateRewardOverride.h"

namespace Source::Crates {

namespace {

const Engine::AuthoredFields<CrateAircraftRewardOverride>& EntryFields() {
    static const Engine::AuthoredFields<CrateAircraftRewardOverride> fields{
        Engine::Field("rewardableAircraftData", &CrateAircraftRewardOverride::rewardableAircraftData,
                      {.required = true}),
        Engine::Field("rewardableAmount", &CrateAircraftRewardOverride::rewardableAmount, {.min = 0}),
    };
    return fields;
}

} // namespace

// The list may stay empty: IsValid is then false and the crate falls back to its random draws.
const Engine::AuthoredFields<CrateRewardOverride>& CrateRewardOverride::Fields() {
    static const Engine::AuthoredFields<CrateRewardOverride> fields{
        Engine::ObjectsField("rewardableAircrafts", &CrateRewardOverride::rewardableAircrafts, EntryFields()),
    };
    return fields;
}

} // namespace Source::Crates
