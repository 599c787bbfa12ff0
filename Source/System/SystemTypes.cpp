/*
 * Pairs fixed text names with C++ classes in the Resources registry, for the world, purchasing,
 * ads, notifications, crates, offers, tasks, season, quests and tutorial. It is one straight run
 * of calls that keeps no state of its own and reports nothing back. A new data-asset type of these
 * services needs its header above and a line in the function.
 */
#include "Source/System/SystemTypes.h"

#include "Engine/Data/Resources.h"
#include "Engine/Device/LocalStore.h"
#include "Source/Ads/AdsSettings.h"
#include "Source/AircraftPackages/AircraftPackagesSubSystem.h"
#include "Source/Analytics/TestingDeviceEvaluator.h"
#include "Source/Crates/CrateConfiguration.h"
#include "Source/Crates/CrateSubsystem.h"
#include "Source/DailyReward/DailyRewardSubSystem.h"
#include "Source/Data/SupportSettings.h"
#include "Source/Notifications/HourlyNotificationChannel.h"
#include "Source/Notifications/NotificationSubsystem.h"
#include "Source/Purchasing/Offers/OfferData.h"
#include "Source/Purchasing/ProductDatabase.h"
#include "Source/Purchasing/RewardCatalog.h"
#include "Source/Purchasing/ShopSubsystem.h"
#include "Source/Purchasing/VornProduct.h"
#include "Source/Quests/QuestCollection.h"
#include "Source/Quests/QuestsSubsystem.h"
#include "Source/Season/SeasonPassSubsystem.h"
#include "Source/System/SkyvoraWorld.h"
#include "Source/Tasks/DailyTaskSubSystem.h"
#include "Source/Tutorial/TutorialSubsystem.h"

namespace Source::System {

// The names are string literals that repeat the class name without its namespace. Renaming a class
// therefore does not change the name it is registered under, and two classes of the same name in
// different namespaces would need different strings here.
void RegisterSystemTypes() {
    Engine::Resources::RegisterType<SkyvoraWorld>("SkyvoraWorld");
    Engine::Resources::RegisterType<Purchasing::RewardCatalog>("RewardCatalog");
    Engine::Resources::RegisterType<Purchasing::VornProduct>("VornProduct");
    Engine::Resources::RegisterType<Purchasing::ProductDatabase>("ProductDatabase");
    Engine::Resources::RegisterType<Purchasing::ShopSubsystem>("ShopSubsystem");
    // LocalStore registers its catalogue type itself, so neither the name nor the class is spelt
    // out here.
    Engine::LocalStore::RegisterCatalogueType();
    Engine::Resources::RegisterType<Ads::AdsSettings>("AdsSettings");
    Engine::Resources::RegisterType<Analytics::TestingDeviceEvaluator>("TestingDeviceEvaluator");
    Engine::Resources::RegisterType<Data::SupportSettings>("SupportSettings");
    Engine::Resources::RegisterType<Notifications::HourlyNotificationChannel>("HourlyNotificationChannel");
    Engine::Resources::RegisterType<Notifications::NotificationSubsystem>("NotificationSubsystem");
    Engine::Resources::RegisterType<Crates::CrateConfiguration>("CrateConfiguration");
    Engine::Resources::RegisterType<Crates::CrateSubsystem>("CrateSubsystem");
    Engine::Resources::RegisterType<AircraftPackages::AircraftPackagesSubSystem>("AircraftPackagesSubSystem");
    // The general offer type and its special kinds are registered one by one, because the template
    // argument names one concrete class per call.
    Engine::Resources::RegisterType<Purchasing::Offers::OfferData>("OfferData");
    Engine::Resources::RegisterType<Purchasing::Offers::DoubleCashOfferData>("DoubleCashOfferData");
    Engine::Resources::RegisterType<Purchasing::Offers::InstantRepairOfferData>("InstantRepairOfferData");
    Engine::Resources::RegisterType<Purchasing::Offers::NoAdsOfferData>("NoAdsOfferData");
    Engine::Resources::RegisterType<Purchasing::Offers::MegaBundleOfferData>("MegaBundleOfferData");
    Engine::Resources::RegisterType<Purchasing::Offers::SeasonPassOfferData>("SeasonPassOfferData");
    Engine::Resources::RegisterType<Purchasing::Offers::AircraftOfferData>("AircraftOfferData");
    Engine::Resources::RegisterType<Tasks::DailyTaskSubSystem>("DailyTaskSubSystem");
    // SeasonData has no include of its own above; its declaration arrives through one of the other
    // headers, so removing an include that looks unrelated can break this line.
    Engine::Resources::RegisterType<Season::SeasonData>("SeasonData");
    Engine::Resources::RegisterType<Season::SeasonPassSubsystem>("SeasonPassSubsystem");
    Engine::Resources::RegisterType<Quests::QuestCollection>("QuestCollection");
    Engine::Resources::RegisterType<Quests::QuestsSubsystem>("QuestsSubsystem");
    Engine::Resources::RegisterType<DailyReward::DailyRewardSubSystem>("DailyRewardSubSystem");
    Engine::Resources::RegisterType<Tutorial::TutorialSubsystem>("TutorialSubsystem");
}

} // namespace Source::System
