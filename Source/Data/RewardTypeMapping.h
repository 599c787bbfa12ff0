#pragma once

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/DataAsset.h"
#include "Source/Tools/RewardType.h"

#include <string>
#include <vector>

namespace Source::Data {

struct RewardTypeData {
    Tools::RewardType rewardType = Tools::RewardType::None;
    std::string rewardTemplate; ///< template name of the reward widget
    std::string sprite;

    Tools::RewardType RewardType() const { return rewardType; }
    const std::string& RewardTemplate() const { return rewardTemplate; }
    const std::string& Sprite() const { return sprite; }
};

/// The picture and the reward widget of each reward type.
class RewardTypeMapping : public Engine::DataAsset {
public:
    // Read from Content/Data/Tables/RewardTypeMapping.json (Fields() lists the keys).
    std::vector<RewardTypeData> rewardTypes;

    /// Every authored key, unit and bound of the type; Read goes through it.
    static const Engine::AuthoredFields<RewardTypeMapping>& Fields();
    void Read(const Engine::JsonReader& fields) override;

    /// The sprite of the first entry of that type, else "".
    std::string GetSprite(Tools::RewardType rewardType) const;
    /// The widget template name of the first entry of that type, else "".
    std::string GetTemplate(Tools::RewardType rewardType) const;

private:
    const RewardTypeData* Find(Tools::RewardType rewardType) const;
};

} // namespace Source::Data
