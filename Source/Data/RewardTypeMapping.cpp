#include "Source/Data/RewardTypeMapping.h"

#include "Engine/Data/JsonReader.h"

#include <algorithm>

namespace Source::Data {

void RewardTypeMapping::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.ReadObjects("rewardTypes", [&](const Engine::JsonReader& entryFields, std::size_t) {
        RewardTypeData entry;
        entryFields.ReadEnum("rewardType", entry.rewardType);
        entryFields.Read("rewardTemplate", entry.rewardTemplate);
        entryFields.Read("sprite", entry.sprite);
        rewardTypes.push_back(std::move(entry));
    });
}

const RewardTypeData* RewardTypeMapping::Find(Tools::RewardType rewardType) const {
    auto found = std::find_if(rewardTypes.begin(), rewardTypes.end(),
                              [&](const auto& entry) { return entry.rewardType == rewardType; });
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
