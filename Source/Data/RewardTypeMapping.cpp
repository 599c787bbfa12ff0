/*
 * Answers which sprite and which template belong to a reward type, from a list of authored
 * entries. Both getters go through Find, which walks the list on each call, so with two entries of
 * one type the earlier decides both answers.
 */
#include "Source/Data/RewardTypeMapping.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"

#include <algorithm>

namespace Source::Data {

namespace {

// Describes one element of the list; Fields hands it to ObjectsField, so a new authored member of
// RewardTypeData needs its key here.
const Engine::AuthoredFields<RewardTypeData>& EntryFields() {
    static const Engine::AuthoredFields<RewardTypeData> fields{
        Engine::Field("rewardType", &RewardTypeData::rewardType),
        Engine::Field("rewardTemplate", &RewardTypeData::rewardTemplate),
        Engine::Field("sprite", &RewardTypeData::sprite),
    };
    return fields;
}

} // namespace

const Engine::AuthoredFields<RewardTypeMapping>& RewardTypeMapping::Fields() {
    static const Engine::AuthoredFields<RewardTypeMapping> fields{
        Engine::ObjectsField("rewardTypes", &RewardTypeMapping::rewardTypes, EntryFields()),
    };
    return fields;
}

void RewardTypeMapping::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

const RewardTypeData* RewardTypeMapping::Find(Tools::RewardType rewardType) const {
    auto found = std::find_if(rewardTypes.begin(), rewardTypes.end(),
                              [&](const auto& entry) { return entry.rewardType == rewardType; });
    // The pointer leads into rewardTypes and holds only until that vector changes; the getters
    // copy the string out at once.
    return found != rewardTypes.end() ? &*found : nullptr;
}

std::string RewardTypeMapping::GetSprite(Tools::RewardType rewardType) const {
    const RewardTypeData* entry = Find(rewardType);
    return entry != nullptr ? entry->sprite : std::string();
}

std::string RewardTypeMapping::GetTemplate(Tools::RewardType rewardType) const {
    const RewardTypeData* entry = Find(rewardType);
    return entry != nullptr ? entry->rewardTemplate : std::string();
}

} // namespace Source::Data
