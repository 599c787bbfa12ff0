/*
 * Numbers the shop's sections and pairs each value with a text name in a table usable at compile
 * time.
 */
#pragma once

#include "Engine/Core/EnumNames.h"

#include <array>

namespace Source::Purchasing {

/// The shop's sections, and where the offer bubbles lead.
enum class ProductGroup {
    // The numbers are written out, so adding or moving an enumerator leaves the values of the
    // others alone.
    None = 0,
    Bundle = 1,
    SeasonPass = 2,
    Aircrafts = 3,
    AircraftParts = 4,
    Crates = 5,
    Cash = 6,
    Token = 7,
    Upgrades = 8,
    NoAdsOffer = 9,
    StarterPack = 10,
};

constexpr auto EnumNamesOf(ProductGroup) {
    using G = ProductGroup;
    // to_array takes its size from the list, so a section left out here still compiles but has no
    // name. Add a new enumerator in both places.
    return std::to_array<Engine::EnumName<G>>({{G::None, "None"},
                                               {G::Bundle, "Bundle"},
                                               {G::SeasonPass, "SeasonPass"},
                                               {G::Aircrafts, "Aircrafts"},
                                               {G::AircraftParts, "AircraftParts"},
                                               {G::Crates, "Crates"},
                                               {G::Cash, "Cash"},
                                               {G::Token, "Token"},
                                               {G::Upgrades, "Upgrades"},
                                               {G::NoAdsOffer, "NoAdsOffer"},
                                               {G::StarterPack, "StarterPack"}});
}

} // namespace Source::Purchasing
