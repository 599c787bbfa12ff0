/*
 * Loads a crate's rules from JSON, rejects bounds that contradict each other, and turns the rules
 * into the draws of one opening. Fixed content is copied straight into draws; otherwise the
 * library is filtered to aircraft that need a blueprint and are not fully levelled, and each draw
 * picks a rarity, an aircraft and a number of parts. CanDraw tests the condition under which
 * GetDrawDetails gets past its early return, so the two have to change together. Nothing here adds
 * parts to an aircraft, so the set that takes parts stays the same throughout an opening.
 */
#include "Source/Crates/CrateConfiguration.h"

#include "Engine/Core/Random.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Localisation/TranslationService.h"
#include "Ovreline/Tools/WeightedRandom.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>
#include <random>

namespace Source::Crates {

namespace {

// Built on the first call, so the table does not depend on the initialisation order of statics in
// other source files. The minimum of 1 keeps a listed rarity from having no chance at all.
const Engine::AuthoredFields<RarityConfig>& RarityFields() {
    static const Engine::AuthoredFields<RarityConfig> fields{
        Engine::Field("rarity", &RarityConfig::rarity, {.required = true}),
        Engine::Field("weight", &RarityConfig::weight, {.required = true, .min = 1}),
    };
    return fields;
}

bool TakesParts(const Data::AircraftData& aircraft) {
    return !aircraft.FullyLevelled();
}

} // namespace

const Engine::AuthoredFields<CrateConfiguration>& CrateConfiguration::Fields() {
    static const Engine::AuthoredFields<CrateConfiguration> fields{
        Engine::Field("aircraftLibrary", &CrateConfiguration::aircraftLibrary, {.required = true}),
        Engine::Field("id", &CrateConfiguration::id, {.required = true}),
        Engine::Field("crateName", &CrateConfiguration::crateName, {.required = true}),
        Engine::Field("buyingPrice", &CrateConfiguration::buyingPrice, {.min = 0}),
        Engine::Field("minimumDraws", &CrateConfiguration::minimumDraws, {.required = true, .min = 0}),
        Engine::Field("maximumDraws", &CrateConfiguration::maximumDraws, {.required = true, .min = 0}),
        Engine::Field("minimumPartsRewarded", &CrateConfiguration::minimumPartsRewarded, {.required = true, .min = 0}),
        Engine::Field("maximumPartsRewarded", &CrateConfiguration::maximumPartsRewarded, {.required = true, .min = 0}),
        Engine::Field("crateSprite", &CrateConfiguration::crateSprite),
        Engine::Field("priceCurrencyType", &CrateConfiguration::priceCurrencyType),
        Engine::Field("isFreeWithAd", &CrateConfiguration::isFreeWithAd),
        Engine::ObjectsField("dropChances", &CrateConfiguration::dropChances, RarityFields()),
    };
    return fields;
}

void CrateConfiguration::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
    // Equal bounds pass on purpose: 2 and 2 means exactly two draws. Only a maximum below the
    // minimum, such as 3 and 2, fails.
    if (minimumDraws > maximumDraws) {
        fields.Fail(fields.PathOf("maximumDraws"),
                    fmt::format("{} is below minimumDraws, {}", maximumDraws, minimumDraws));
    }
    if (minimumPartsRewarded > maximumPartsRewarded) {
        fields.Fail(fields.PathOf("maximumPartsRewarded"),
                    fmt::format("{} is below minimumPartsRewarded, {}", maximumPartsRewarded, minimumPartsRewarded));
    }
    // Together with the minimum weight of 1 per entry, this keeps the total weight at 1 or more,
    // so the rarity pick has a range to draw from.
    if (dropChances.empty()) {
        fields.Fail(fields.PathOf("dropChances"), "a crate needs at least one rarity with a weight");
    }
}

// Translated on each call rather than stored, because the field holds only the term and the
// language can change.
std::string CrateConfiguration::CrateName() const {
    return Engine::TranslationService::Instance().GetTranslation(crateName);
}

// Null entries are dropped here, so callers dereference the results without a check. A missing
// library gives an empty list, which leaves only fixed content to draw.
std::vector<std::shared_ptr<Data::AircraftData>> CrateConfiguration::RewardableAircraft() const {
    std::vector<std::shared_ptr<Data::AircraftData>> rewardable;
    if (aircraftLibrary != nullptr) {
        for (const auto& aircraft : aircraftLibrary->Aircrafts()) {
            if (aircraft != nullptr && aircraft->RequireBlueprint()) {
                rewardable.push_back(aircraft);
            }
        }
    }
    return rewardable;
}

bool CrateConfiguration::CanDraw(const CrateRewardOverride& crateRewardOverride) const {
    if (crateRewardOverride.IsValid()) {
        return true;
    }
    const auto rewardable = RewardableAircraft();
    return std::any_of(rewardable.begin(), rewardable.end(),
                       [](const auto& aircraft) { return TakesParts(*aircraft); });
}

std::vector<DrawDetails> CrateConfiguration::GetDrawDetails(const CrateRewardOverride& crateRewardOverride) const {
    // Seeded from the engine's generator rather than the clock: two openings in one frame still differ, and a
    // scripted run that seeds the engine opens the same crates every time.
    return GetDrawDetails(crateRewardOverride, Engine::Random::Generator()(),
                          [](int total) { return Ovreline::Tools::WeightedRandom::Next(total); });
}

std::vector<DrawDetails> CrateConfiguration::GetDrawDetails(const CrateRewardOverride& crateRewardOverride,
                                                            std::uint32_t seed, const RarityDraw& rarityDraw) const {
    std::vector<DrawDetails> draws;
    // Entries are taken as authored, even for an aircraft that is already fully levelled. The seed
    // and the rarity draw go unused.
    if (crateRewardOverride.IsValid()) {
        for (const auto& entry : crateRewardOverride.RewardableAircrafts()) {
            draws.emplace_back(entry.RewardableAmount(), entry.RewardableAircraftData());
        }
        return draws;
    }
    const auto rewardable = RewardableAircraft();
    // This guard is what makes the last fallback in the loop sure to find a candidate. Without it
    // the list could stay empty and the index below would reach outside it.
    if (std::none_of(rewardable.begin(), rewardable.end(),
                     [](const auto& aircraft) { return TakesParts(*aircraft); })) {
        return draws;
    }
    std::mt19937 random(seed);
    // Raw pointers are enough: rewardable holds the aircraft for the whole call. The list is
    // local, so each opening starts with nothing drawn.
    std::vector<const Data::AircraftData*> visited;
    const auto drawn = [&](const Data::AircraftData& aircraft) {
        return std::find(visited.begin(), visited.end(), &aircraft) != visited.end();
    };
    const int count = Engine::Random::Range(random, minimumDraws, maximumDraws);
    for (int i = 0; i < count; ++i) {
        // The rarity comes from rarityDraw, not from the seeded generator, so a caller can script
        // rarities without shifting the other numbers of the same seed.
        const std::optional<RarityConfig> picked = Ovreline::Tools::WeightedRandom::Get(
            dropChances, [](const RarityConfig& chance) { return chance.Weight(); }, rarityDraw);
        std::vector<std::shared_ptr<Data::AircraftData>> candidates;
        const auto collect = [&](auto keep) {
            for (const auto& aircraft : rewardable) {
                if (TakesParts(*aircraft) && keep(*aircraft)) {
                    candidates.push_back(aircraft);
                }
            }
        };
        if (picked) {
            const auto ofRarity = [&](const Data::AircraftData& aircraft) {
                return aircraft.Rarity() == picked->Rarity();
            };
            // Aircraft already drawn are left out while another of the rarity remains. With two of
            // the rarity taking parts, a first draw of one forces the second draw onto the other;
            // a third finds no undrawn one, and the next collect allows both again.
            collect([&](const Data::AircraftData& aircraft) { return ofRarity(aircraft) && !drawn(aircraft); });
            if (candidates.empty()) {
                collect(ofRarity);
            }
        }
        if (candidates.empty()) {
            // Nothing of the drawn rarity takes parts: any aircraft that still does.
            collect([](const Data::AircraftData&) { return true; });
        }
        // The upper bound is exclusive: three candidates give an index from 0 to 2.
        const auto& aircraft =
            candidates[static_cast<std::size_t>(Engine::Random::Range(random, 0, static_cast<int>(candidates.size())))];
        visited.push_back(aircraft.get());
        // Rolled separately for each draw and not capped by what the aircraft still needs. Bounds
        // of 5 and 8 give 5, 6 or 7 parts.
        const int parts = Engine::Random::Range(random, minimumPartsRewarded, maximumPartsRewarded);
        draws.emplace_back(parts, aircraft);
    }
    return draws;
}

} // namespace Source::Crates
