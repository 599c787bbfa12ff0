#pragma once

namespace Content::Templates::Ui {

/// The name the flight of reward icons is registered under.
inline constexpr const char* RewardCollectionFlyerTemplate = "RewardCollectionFlyer";

/// The flight of five reward icons the flyer manager spawns.
void RegisterRewardFlyerTemplates();

} // namespace Content::Templates::Ui
