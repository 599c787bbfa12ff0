/*
 * Runs the game's life from load to last save. BeginPlay finds the subsystems, loads the file,
 * builds the economy handler, restores each part from the save view and only then allows storing;
 * services, language and collection power follow. Saving goes the other way: StoreGameData copies
 * the live state into the view, and the save system writes the view to disk. The gameRestored flag
 * guards that path, so a game that never finished restoring cannot overwrite the save. Pausing,
 * quitting and teardown share one guarded save.
 */
#include "Source/System/BaseGameMode.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Device/StoredSettings.h"
#include "Engine/Localisation/TranslationService.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Ovreline/Core/World.h"
#include "Source/Analytics/AnalyticsManager.h"
#include "Source/Analytics/IAttributionService.h"
#include "Source/IAdsManager.h"
#include "Source/System/IAudioManager.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tools/SettingsStore.h"

#include <algorithm>
#include <limits>

namespace Source::System {

namespace {

using Ovreline::Core::Exceptions::GameException;

/// The first subsystem copy of the world that is a T, held strongly; null when none is.
template <class T>
std::shared_ptr<T> FindSubsystem(const Ovreline::Core::World& world) {
    // The cast matches interfaces as well as concrete classes, so callers need not know which
    // subsystem implements one. If two match, the earlier in the world's list wins.
    for (const auto& system : world.Subsystems()) {
        if (auto match = std::dynamic_pointer_cast<T>(system)) {
            return match;
        }
    }
    return nullptr;
}

} // namespace

BaseGameMode::BaseGameMode() = default;

BaseGameMode::~BaseGameMode() = default;

EconomyHandler& BaseGameMode::GetEconomyHandler() const {
    if (economyHandler == nullptr) {
        throw GameException("BaseGameMode " + GetName() +
                            " has no economy handler yet: it is made when the game mode begins play");
    }
    return *economyHandler;
}

Saves::Data::ISaveData& BaseGameMode::View() const {
    // The save system is set by FindSubsystems and its data is expected once LoadFile has run, so
    // both are tested: either may be missing when this is called too early.
    if (saveGame == nullptr || saveGame->SaveData() == nullptr) {
        throw GameException("BaseGameMode " + GetName() +
                            " has no save data yet: the player profile is there once the game mode has begun play");
    }
    return *saveGame->SaveData();
}

bool BaseGameMode::HasAirlineName() const {
    const auto name = AirlineName();
    // A name made only of blanks, such as three spaces, counts as no name.
    return name.has_value() && !Engine::Utf8::IsBlank(*name);
}

bool BaseGameMode::HasResource(std::int32_t amount, Tools::CurrencyType type) const {
    return GetEconomyHandler().HasResource(amount, type);
}

bool BaseGameMode::HasDoubleCash() const {
    // Without a shop subsystem the offer reads as not owned; the two queries below follow the same
    // rule.
    return shopSubsystem != nullptr && shopSubsystem->HasDoubleCash();
}

bool BaseGameMode::HasInstantRepair() const {
    return shopSubsystem != nullptr && shopSubsystem->HasInstantRepair();
}

bool BaseGameMode::HasAdsFreeOffer() const {
    return shopSubsystem != nullptr && shopSubsystem->HasNoAds();
}

void BaseGameMode::BeginPlay() {
    GameMode::BeginPlay();
    FindSubsystems();
    saveGame->LoadFile();
    // The handler must exist before RestoreGameData, which restores the balances through it and
    // passes this game mode to the aircraft library.
    economyHandler = std::make_unique<EconomyHandler>(*this);
    // The calendar starts afresh here, and RestoreGameData then sets the saved day and day time on
    // it.
    FlightCalendar() = Environment::Calendar();
    RestoreGameData();
    // From here StoreGameData is allowed. Setting this before the restore would let a save replace
    // the player's progress with starting values.
    gameRestored = true;
    // A grant's write stores the whole game state first, as any save of the game mode does.
    saveGame->SetGrantWriter([self = Engine::Ref<BaseGameMode>(*this), saves = saveGame.get()] {
        if (self) {
            self->SaveAndPersists();
        } else {
            saves->SaveFile();
        }
    });
    SpawnServices();
    SetLanguage();
    // This has to follow the restore, because the total is summed from the restored aircraft.
    CalculateCollectionPower();
}

void BaseGameMode::FindSubsystems() {
    const Engine::Ref<Ovreline::Core::World> world = GetWorld();
    if (!world) {
        throw GameException("BaseGameMode " + GetName() + " began play without a world: spawn it through a world");
    }
    // Only the save system is required. The four looked up after it may be null, and each use of
    // them has to allow for that.
    saveGame = FindSubsystem<Saves::SaveSystem>(*world);
    if (saveGame == nullptr) {
        throw GameException("BaseGameMode " + GetName() + " found no SaveSystem in " + world->GetName() +
                            ": list the save system asset in the configuration's worldSubsystems");
    }
    seasonPass = FindSubsystem<Season::ISeasonPassSubsystem>(*world);
    shopSubsystem = FindSubsystem<Purchasing::IShopSubsystem>(*world);
    tutorialSubsystem = FindSubsystem<Tutorial::ITutorialSubsystem>(*world);
    questsSubsystem = FindSubsystem<Quests::IQuestsSubsystem>(*world);
    if (seasonPass == nullptr || shopSubsystem == nullptr || tutorialSubsystem == nullptr ||
        questsSubsystem == nullptr) {
        Engine::Log::Info("Some of the season pass, shop, tutorial and quests subsystems are missing from " +
                          world->GetName() + "; the save data of those is kept as it was read");
    }
    if (aircraftData == nullptr || mapManager == nullptr) {
        Engine::Log::Warning("BaseGameMode " + GetName() +
                             " lacks its aircraft library or map manager (set both in its template); the aircraft "
                             "and the map are kept as the save holds them");
    }
}

std::vector<Saves::Data::IPersistentState*> BaseGameMode::ProgressionStates() const {
    // The pointers are borrowed from the shared members, so the list is for immediate use and not
    // for keeping. Absent subsystems are left out, which lets the restore and store loops call
    // each entry without a test.
    std::vector<Saves::Data::IPersistentState*> states;
    for (Saves::Data::IPersistentState* state : std::initializer_list<Saves::Data::IPersistentState*>{
             seasonPass.get(), shopSubsystem.get(), tutorialSubsystem.get(), questsSubsystem.get()}) {
        if (state != nullptr) {
            states.push_back(state);
        }
    }
    return states;
}

void BaseGameMode::RestoreGameData() {
    Saves::Data::ISaveData& view = View();
    // Settings come first, then the calendar, the balances, the aircraft, the map and finally the
    // progression subsystems. A part that is absent is skipped, and its data stays in the view
    // untouched.
    Tools::SettingsStore::PrepareSettings(view);
    FlightCalendar().Set(view.Day(), view.DayTime());
    economyHandler->RestoreSaveData(view);
    if (aircraftData != nullptr) {
        aircraftData->RestoreSaveData(view, *this);
    }
    if (mapManager != nullptr) {
        mapManager->RestoreSaveData(view);
    }
    for (Saves::Data::IPersistentState* state : ProgressionStates()) {
        state->RestoreSaveData(view);
    }
}

void BaseGameMode::SpawnServices() {
    Ovreline::Core::World& world = *GetWorld();
    // The audio manager survives scene loads, so a later game mode finds it installed and spawns
    // none. The feedback and flyer templates have no such test and are spawned at each begin-play.
    if (!Tools::ServiceInstance<IAudioManager>::Exists() && audioManagerTemplate) {
        world.SpawnActor(audioManagerTemplate);
    }
    if (feedbackTimeManagerTemplate) {
        world.SpawnActor(feedbackTimeManagerTemplate);
    }
    if (flyerManager) {
        flyerManagerInstance = world.SpawnActor(flyerManager.GetTemplate());
    }
    // Plain clones: the services live outside every world.
    if (!Tools::ServiceInstance<IAdsManager>::Exists() && adsManager) {
        Engine::Instantiate(adsManager);
    }
    if (!Tools::ServiceInstance<Analytics::IAttributionService>::Exists() && attributionServiceTemplate) {
        Engine::Instantiate(attributionServiceTemplate);
    }
    // The reports' sender comes with the service they go to.
    if (attributionServiceTemplate && !Tools::ServiceInstance<Analytics::IAnalyticsManager>::Exists()) {
        // Called for its effect of bringing the manager into being; the returned value is not
        // needed.
        Analytics::AnalyticsManager::Instance();
    }
}

void BaseGameMode::SetLanguage() {
    const Engine::StoredSettings& settings = Engine::StoredSettings::Instance();
    // With no stored choice the game starts in English. Name and code are stored separately and
    // must describe the same language.
    const std::string name = settings.GetString("lang_name", "English");
    const std::string code = settings.GetString("lang_code", "en");
    Engine::TranslationService::Instance().SetLanguageAndCode(name, code);
}

void BaseGameMode::CalculateCollectionPower() {
    if (aircraftData == nullptr) {
        return;
    }
    // The sum is 64-bit so that it cannot wrap before the clamp: two aircraft of 2,000,000,000
    // each give 4,000,000,000, which is stored as 2,147,483,647.
    std::int64_t sum = 0;
    for (const auto& aircraft : aircraftData->Aircrafts()) {
        sum += aircraft->AircraftCollectionPower();
    }
    sum = std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
    // SetResource replaces the restored balance instead of adding to it, so running this again
    // does not count the aircraft twice.
    GetEconomyHandler().SetResource(static_cast<std::int32_t>(sum), Tools::CurrencyType::CollectionPower);
}

void BaseGameMode::HandleAircraftLevelUp(Data::AircraftData& data, bool deductParts) {
    // Levelling comes first, so the power read on the next line belongs to the level just reached.
    // Only that gain is added, without summing the whole library again.
    data.LevelUp(deductParts);
    GetEconomyHandler().AddResource(data.LevelCollectionPower(), Tools::CurrencyType::CollectionPower, true, true);
}

void BaseGameMode::HandleAircraftLevelUp(Data::AircraftData& data, std::int32_t targetLevel, bool deductParts) {
    // Each pass grants the power of one level, so none is skipped: from level 2 to target 5,
    // gaining one level a pass, the body runs three times. A target at or below the current level
    // does nothing, and a fully levelled aircraft ends the loop early.
    while (data.CurrentLevel() < targetLevel && !data.FullyLevelled()) {
        HandleAircraftLevelUp(data, deductParts);
    }
}

void BaseGameMode::HandleAircraftLevelUp(Saves::Data::ISaveableAircraft& aircraft, bool deductParts) {
    // Callers that know only the save interface come in here; an aircraft of another class throws
    // instead of being ignored.
    auto* data = dynamic_cast<Data::AircraftData*>(&aircraft);
    if (data == nullptr) {
        throw GameException("BaseGameMode " + GetName() + " can level up only aircraft of its library, not " +
                            std::string(aircraft.DisplayName()));
    }
    HandleAircraftLevelUp(*data, deductParts);
}

void BaseGameMode::StoreGameData() {
    if (!gameRestored) {
        throw GameException("BaseGameMode " + GetName() +
                            " cannot store the game before its begin-play has restored it from the save");
    }
    Saves::Data::ISaveData& view = View();
    if (mapManager != nullptr) {
        // Map and city are written only when there is one, so otherwise the view keeps the values
        // it was loaded with.
        if (const auto map = mapManager->TravelTargetMap()) {
            view.SetCurrentMap(std::string(map->MapId()));
        }
        if (const auto& city = mapManager->ActiveCity()) {
            view.SetCurrentLocation(city->CityId());
        }
    }
    view.SetDay(FlightCalendar().Day());
    view.SetDayTime(FlightCalendar().IsDayTime());
    economyHandler->StoreSaveData(view);
    if (aircraftData != nullptr) {
        aircraftData->StoreSaveData(view);
    }
    if (mapManager != nullptr) {
        mapManager->StoreSaveData(view);
    }
    for (Saves::Data::IPersistentState* state : ProgressionStates()) {
        state->StoreSaveData(view);
    }
}

void BaseGameMode::SaveAndPersists() {
    StoreGameData();
    saveGame->SaveFile();
}

void BaseGameMode::SaveAfterGrant() {
    if (!saveGame) {
        throw GameException("BaseGameMode " + GetName() + " was asked to save a grant before its begin-play");
    }
    // The save system decides when to write; when it calls the writer set in BeginPlay, control
    // comes back to SaveAndPersists.
    saveGame->SaveAfterGrant();
}

void BaseGameMode::WriteGameDataToDisk() {
    // Called only for its exception when there is no save data yet. The view is then written as it
    // stands, without collecting the live state first as SaveAndPersists does.
    View();
    saveGame->SaveFile();
}

void BaseGameMode::SaveFromEngineCallback() {
    // Engine callbacks can arrive before begin-play has finished, so this returns quietly where
    // StoreGameData would throw.
    if (gameRestored && !savedAtQuit) {
        SaveAndPersists();
    }
}

void BaseGameMode::OnAppQuit() {
    SaveFromEngineCallback();
    // Set after the save, so that the teardown following a quit does not write the game a second
    // time.
    savedAtQuit = true;
}

void BaseGameMode::OnAppPaused(bool paused) {
    if (paused) {
        SaveFromEngineCallback();
    }
}

void BaseGameMode::OnDestroyed() {
    GameMode::OnDestroyed();
    if (saveGame) {
        // The writer is cleared before the last save, so the save system no longer holds a
        // callback into a game mode that is going away.
        saveGame->SetGrantWriter({});
    }
    // This is the save for a teardown without a quit, such as leaving the world.
    SaveFromEngineCallback();
}

} // namespace Source::System
