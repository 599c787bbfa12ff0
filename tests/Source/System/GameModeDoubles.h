/*
 * Stands in for the services and world subsystems a game mode talks to, recording calls instead of
 * carrying them out. The progression doubles are world subsystems that note restores and stores in
 * a journal; the service doubles are components that install themselves on creation.
 * GameSubsystems makes the first kind, points them at one journal and lists them, with a real save
 * system, for a world to use. Tests choose the answers through public fields and afterwards read
 * the journal, counters or request lists.
 */
#pragma once

#include "Engine/Data/Resources.h"
#include "Engine/Scene/Component.h"
#include "Ovreline/Core/Subsystems/WorldSubsystem.h"
#include "Source/AdsEvents.h"
#include "Source/Analytics/IAttributionService.h"
#include "Source/IAdsManager.h"
#include "Source/Purchasing/IShopSubsystem.h"
#include "Source/Quests/IQuestsSubsystem.h"
#include "Source/Saves/Factories/SaveDataFactory.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/Season/ISeasonPassSubsystem.h"
#include "Source/System/IAudioManager.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tutorial/ITutorialSubsystem.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tests {

/// What the doubles were asked to do, in order, shared by every copy a world makes of them.
using Journal = std::shared_ptr<std::vector<std::string>>;

/// A world subsystem in one of the progression roles: notes "<label> restore" and "<label> store".
template <class Role>
class ProgressionDouble : public Ovreline::Core::Subsystems::WorldSubsystem, public Role {
public:
    // Nothing is read from the save, so the fields a test has set survive a restore.
    void RestoreSaveData(const Source::Saves::Data::ISaveData& saveData) override {
        (void)saveData;
        journal->push_back(label + " restore");
    }
    // Nothing is written to the save either; only the place of the entry in the journal tells when
    // the store happened.
    void StoreSaveData(Source::Saves::Data::ISaveData& saveData) override {
        (void)saveData;
        journal->push_back(label + " store");
    }

    // Each double starts with a journal of its own, so it can be used alone. Copying a double
    // copies the pointer, so the copy writes to the same list.
    Journal journal = std::make_shared<std::vector<std::string>>();
    std::string label;
};

/// A season that runs, or one that starts in `timeUntilNext`.
class SeasonPassDouble : public ProgressionDouble<Source::Season::ISeasonPassSubsystem> {
public:
    bool IsActive() const override { return active; }
    Engine::TimeSpan TimeUntilNext() const override { return timeUntilNext; }
    bool HasGoldPass() const override { return goldPass; }
    bool SeasonHasGoldPass() const override { return seasonHasGoldPass; }
    void ActivateGoldPass() override { goldPass = true; }
    bool IsExpired() const override { return expired; }
    bool AreUnclaimedRewardsAvailable() const override { return unclaimed; }
    // Only noted: the season's fields keep their values, so a test that needs a fresh season sets
    // them itself.
    void ResetSeasonData() override { journal->push_back(label + " reset"); }
    // Independent of timeUntilNext: for a season yet to start, a test clears this and sets the
    // time as well.
    bool active = true;
    bool expired = false;
    bool unclaimed = false;
    Engine::TimeSpan timeUntilNext;
    bool goldPass = false;
    bool seasonHasGoldPass = true;
};
class TutorialDouble : public ProgressionDouble<Source::Tutorial::ITutorialSubsystem> {
public:
    bool HasActiveTutorial() const override { return activeTutorial; }
    bool activeTutorial = false;
};
// Needs no members of its own, as the two noting methods already complete the role.
class QuestsDouble : public ProgressionDouble<Source::Quests::IQuestsSubsystem> {};
// Keeps purchases in its fields alone. As the inherited restore and store ignore the save, a
// restore neither clears a purchase nor brings one back.
class ShopDouble : public ProgressionDouble<Source::Purchasing::IShopSubsystem> {
public:
    bool HasDoubleCash() const override { return doubleCash; }
    void SetHasDoubleCash(bool owned) override { doubleCash = owned; }
    bool HasInstantRepair() const override { return instantRepair; }
    void SetHasInstantRepair(bool owned) override { instantRepair = owned; }
    bool HasNoAds() const override { return noAds; }
    void SetHasNoAds(bool owned) override { noAds = owned; }
    bool BoughtStarterPack() const override { return starterPack; }
    void SetBoughtStarterPack(bool bought) override { starterPack = bought; }
    bool BoughtMegaBundle() const override { return megaBundle; }
    void SetBoughtMegaBundle(bool bought) override { megaBundle = bought; }
    bool HasGrantedTransaction(const std::string& id) const override {
        return std::find(transactions.begin(), transactions.end(), id) != transactions.end();
    }
    // Duplicates are kept, so an id recorded twice stands twice in the list and a test can tell a
    // repeated grant from a single one.
    void RecordGrantedTransaction(const std::string& id) override { transactions.push_back(id); }
    bool doubleCash = false;
    bool instantRepair = false;
    bool noAds = false;
    bool starterPack = false;
    bool megaBundle = false;
    std::vector<std::string> transactions;
};

/// A process-wide service that installs itself when its object is made, as the real ones do.
template <class Service>
class ServiceDouble : public Engine::Component, public Service {
public:
    void OnCreated() override {
        // The cast goes sideways from the component to its Service base, which takes a dynamic
        // cast because neither derives from the other. The result shares ownership with the
        // component. This cannot move to a constructor, since shared_from_this needs an object
        // already owned by a shared pointer.
        Source::Tools::ServiceInstance<Service>::Install(std::dynamic_pointer_cast<Service>(shared_from_this()));
    }
};

/// Counts the clicks and records the haptics played.
class AudioManagerDouble : public ServiceDouble<Source::System::IAudioManager> {
public:
    // The empty methods only complete the interface; a test cannot tell from this double whether
    // they were called.
    void PlayGameSuccess() override {}
    void PlayGameFailed() override {}
    void PlayReceiveGift() override {}
    void ButtonClickSound() override { ++clicks; }
    void PlayIAPPurchasedSuccessSound() override { ++purchaseSuccesses; }
    void PlayIAPPurchaseFailedSound() override { ++purchaseFailures; }
    void TurnOnMusic() override {}
    void TurnOffMusic() override {}
    void TurnOnSfx() override {}
    void TurnOffSfx() override {}
    void TurnOnHaptics() override {}
    void TurnOffHaptics() override {}
    void PlayHaptic(const Engine::HapticClip& clip, Engine::HapticPreset fallback) override {
        // Keeps the length of the clip, not its steps: a clip of three steps adds 3 with its
        // fallback, and an empty clip still adds an entry with 0.
        haptics.emplace_back(clip.steps.size(), fallback);
    }
    int clicks = 0;
    int purchaseSuccesses = 0;
    int purchaseFailures = 0;
    /// The number of steps of each clip played, and its fallback.
    std::vector<std::pair<std::size_t, Engine::HapticPreset>> haptics;
};
/// Notes every ad asked for ("SkipAircraftRepairTime <id>", "TestFlightFor <name>", "RefuelAircraft",
/// "DoubleRouteReward"); their rewards come only when a test pays them out (Reward...), as a watched ad would.
/// The instant-cash and crate ads are watched at once, as with the no-ads offer; the instant cash is counted.
class AdsManagerDouble : public ServiceDouble<Source::IAdsManager> {
public:
    void SkipRepairAircraft(Source::Data::AircraftData& aircraft) override {
        // Identifies the aircraft by id, so id 1 gives "SkipAircraftRepairTime 1", whereas the
        // test flight request below uses the vehicle name.
        requests.push_back("SkipAircraftRepairTime " + std::to_string(aircraft.Id()));
    }
    void ShowTestFlightTicketRewardAd(Source::Data::AircraftData& aircraft) override {
        requests.push_back("TestFlightFor " + aircraft.vehicleName);
    }
    void RefuelForAds() override { requests.emplace_back("RefuelAircraft"); }
    void ShowDoubleRouteRewardAd() override { requests.emplace_back("DoubleRouteReward"); }

    // The payouts are static because they only raise an event and touch no state of the double.
    // This event carries the aircraft to repair; the other three carry nothing, so their listener
    // must know what the reward is for.
    static void RewardRepair(Source::Data::AircraftData& aircraft) {
        Source::RepairAircraftAdsEvent(Engine::Ref<Source::Data::AircraftData>(aircraft)).Call();
    }
    static void RewardTestFlight() { Source::TestFlightTicketForAdEvent().Call(); }
    static void RewardRefuel() { Source::RefuelAircraftAdEvent().Call(); }
    static void RewardDoubleRoute() { Source::DoubleRouteRewardAdEvent().Call(); }

    void ShowInstantCashAd() override {
        // Counted before the event, so a listener already sees this ad in the count. It is not
        // added to requests.
        ++instantCashAds;
        Source::InstantCashRewardOnAdEvent().Call();
    }

    /// Watched at once, as with the no-ads offer.
    void ShowAdForCrate() override {
        // Noted before the reward is raised, so the request precedes anything the reward's
        // listeners ask for.
        requests.emplace_back("CrateForAd");
        Source::RewardCrateForAdEvent().Call();
    }
    void ShuffleSingleTask(std::int32_t taskIndex) override {
        // Only noted; no event follows, and the double offers no payout for it.
        requests.push_back("ShuffleSingleDailyTask " + std::to_string(taskIndex));
    }
    // The reverse of the shuffle: the event is raised at once and no request is noted.
    void ChangeAirlineNameForAds() override { Source::ChangeAirlineNameAdEvent().Call(); }

    std::vector<std::string> requests;
    int instantCashAds = 0;
};
class AttributionDouble : public ServiceDouble<Source::Analytics::IAttributionService> {
public:
    void TestDeviceCheck() override {}
    void RecordAdRevenue(const std::string&, const std::string&, double, const std::string&, const std::string&,
                         const std::string&) override {}
    // Keeps a copy of the whole purchase, while ad revenue and the device check are dropped.
    void RecordPurchase(const Engine::StorePurchase& purchase) override { purchases.push_back(purchase); }
    std::vector<Engine::StorePurchase> purchases;
};

/// The world subsystems of a game: a save system reading and writing format 4, and the four progression doubles
/// labelled "season", "shop", "tutorial" and "quests", all noting into one journal.
struct GameSubsystems {
    // The member initialisers have already made the subsystems when this body runs, so the types
    // are registered before a world uses them, not before they are created.
    GameSubsystems() {
        Source::Saves::RegisterSaveTypes();
        Engine::Resources::RegisterType<SeasonPassDouble>("SeasonPassDouble");
        Engine::Resources::RegisterType<ShopDouble>("ShopDouble");
        Engine::Resources::RegisterType<TutorialDouble>("TutorialDouble");
        Engine::Resources::RegisterType<QuestsDouble>("QuestsDouble");
        // Format 4 is the sole entry, so the save system has no factory for another format.
        saveSystem->saveDataFactories = {{4, std::make_shared<Source::Saves::Factories::SaveDataV4Factory>()}};
        Label(*season, "season");
        Label(*shop, "shop");
        Label(*tutorial, "tutorial");
        Label(*quests, "quests");
    }

    // Each call builds a new list of pointers to the same objects, so a test can go on changing
    // the doubles through the fields below after a world has received them.
    std::vector<std::shared_ptr<Ovreline::Core::Subsystems::WorldSubsystem>> All() const {
        return {saveSystem, season, shop, tutorial, quests};
    }

    Journal journal = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Source::Saves::SaveSystem> saveSystem = Engine::Object::Create<Source::Saves::SaveSystem>();
    std::shared_ptr<SeasonPassDouble> season = Engine::Object::Create<SeasonPassDouble>();
    std::shared_ptr<ShopDouble> shop = Engine::Object::Create<ShopDouble>();
    std::shared_ptr<TutorialDouble> tutorial = Engine::Object::Create<TutorialDouble>();
    std::shared_ptr<QuestsDouble> quests = Engine::Object::Create<QuestsDouble>();

private:
    // Deduces the role from the double's base class, so one function serves all four.
    template <class Role>
    void Label(ProgressionDouble<Role>& system, const char* label) {
        system.label = label;
        // Replaces the double's own journal. Entries noted before this stay behind in the old
        // list, so labelling belongs before any use.
        system.journal = journal;
    }
};

} // namespace Tests
