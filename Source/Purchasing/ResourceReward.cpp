#include "Source/Purchasing/ResourceReward.h"

#include "Engine/Core/EnumNames.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"
#include "Source/System/MainMenuGameMode.h"

namespace Source::Purchasing {

void ResourceReward::Read(const Engine::JsonReader& fields) {
    fields.ReadEnum("currencyType", currencyType);
    fields.Read("rewardedAmount", rewardedAmount);
    if (rewardedAmount < 0) {
        fields.Fail("rewardedAmount", "a reward is 0 or more");
    }
}

Tools::RewardType ResourceReward::RewardType() const {
    switch (currencyType) {
    case Tools::CurrencyType::Cash:
        return Tools::RewardType::Cash;
    case Tools::CurrencyType::Tokens:
        return Tools::RewardType::Tokens;
    default:
        return Tools::RewardType::None;
    }
}

bool ResourceReward::GrantReward(System::BaseGameMode* gameMode, Ui::MainMenu::MainMenuState hostState, bool show) {
    auto* menu = dynamic_cast<System::MainMenuGameMode*>(gameMode);
    if (menu == nullptr) {
        return false;
    }
    menu->GetEconomyHandler().AddResource(rewardedAmount, currencyType, false, false);
    if (show) {
        // The rewarding panels come with the reward screens; until then the root has none to open.
        Engine::Log::Warning(
            Engine::Format("We got no modal for type RewardingPanel (of {0})", Engine::EnumToString(hostState)));
    }
    return true;
}

} // namespace Source::Purchasing
