#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Ovreline/Core/GameMode.h"
#include "Source/Data/AircraftData.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Data/MapManager.h"
#include "Source/Environment/Calendar.h"
#include "Source/Purchasing/IShopSubsystem.h"
#include "Source/Quests/IQuestsSubsystem.h"
#include "Source/Saves/Data/IAircraftLevelUp.h"
#include "Source/Saves/Data/ISaveData.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/Season/ISeasonPassSubsystem.h"
#include "Source/System/EconomyHandler.h"
#include "Source/System/IUiGame.h"
#include "Source/Tutorial/ITutorialSubsystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Source::Ui::Flyers {
class FlyerManager;
}

// The base of every game mode of the game, and the hub that ties the game together. At its begin-play (once, when
// the world spawns it) it reads the save file again and restores the whole game state from it: the settings
// store, the calendar, the currencies (a new economy handler), the aircraft, the map, then the season pass, shop,
// tutorials and quests; it makes sure the process-wide audio, ads and attribution services exist and spawns the
// flyer manager. From then on the in-memory state is the truth; StoreGameData copies it back into the save-data
// view, and SaveAndPersists also has the file written: when the game mode is destroyed (every scene change), when
// the application pauses and when it quits. After a quit the destruction that ends the run writes nothing more.
// The player profile is not held here: its properties read and write the save-data view directly.

namespace Source::System {

class BaseGameMode : public Ovreline::Core::GameMode, public IUiGame, public Saves::Data::IAircraftLevelUp {
public:
    BaseGameMode();
    ~BaseGameMode() override;

    // Set by the game mode's template builder (Content/Templates/GameModeTemplates.cpp), in declaration order. The two
    // data assets are shared by every scene; without one its part of the game is left as the save holds it (with a
    // warning). A missing template spawns nothing.
    std::shared_ptr<Data::AircraftLibrary> aircraftData;
    Engine::Template feedbackTimeManagerTemplate; ///< spawned at every begin-play
    Engine::Template audioManagerTemplate;        ///< spawned when no audio manager is installed
    Engine::Template attributionServiceTemplate;  ///< cloned when no attribution service is installed
    Engine::Template adsManager;                  ///< cloned when no ads manager is installed
    std::shared_ptr<Data::MapManager> mapManager;
    Ovreline::Core::ActorTemplate<Ui::Flyers::FlyerManager> flyerManager;

    const std::shared_ptr<Data::AircraftLibrary>& AircraftData() const override { return aircraftData; }
    const std::shared_ptr<Data::MapManager>& MapManager() const override { return mapManager; }

    /// The world's save system, held for the whole life of the game mode: the save is written through it at the
    /// destruction, after the world has shut down. Set at begin-play.
    const std::shared_ptr<Saves::SaveSystem>& SaveGame() const { return saveGame; }
    void SetSaveGame(std::shared_ptr<Saves::SaveSystem> system) { saveGame = std::move(system); }
    /// Throws GameException before begin-play.
    EconomyHandler& GetEconomyHandler() const override;
    /// The flyer manager spawned from its template (FlyerManager<T>() finds it as its own type).
    Engine::Ref<Engine::SceneObject> FlyerManagerObject() const override { return flyerManagerInstance; }
    BaseGameMode& GrantTarget() override { return *this; }
    /// The flight calendar, one for the whole process; every begin-play replaces it with the saved one.
    static Environment::Calendar& FlightCalendar() { return Environment::Calendar::Shared(); }
    static void SetFlightCalendar(const Environment::Calendar& calendar) { Environment::Calendar::Shared() = calendar; }

    /// The world subsystems of the economy and progression found at begin-play; null when the world has none.
    /// Held like the save system, as they are stored at the destruction too.
    const std::shared_ptr<Season::ISeasonPassSubsystem>& SeasonPass() const override { return seasonPass; }
    void SetSeasonPass(std::shared_ptr<Season::ISeasonPassSubsystem> system) { seasonPass = std::move(system); }
    const std::shared_ptr<Purchasing::IShopSubsystem>& ShopSubsystem() const { return shopSubsystem; }
    void SetShopSubsystem(std::shared_ptr<Purchasing::IShopSubsystem> system) { shopSubsystem = std::move(system); }
    const std::shared_ptr<Tutorial::ITutorialSubsystem>& TutorialSubsystem() const override {
        return tutorialSubsystem;
    }
    void SetTutorialSubsystem(std::shared_ptr<Tutorial::ITutorialSubsystem> system) {
        tutorialSubsystem = std::move(system);
    }
    const std::shared_ptr<Quests::IQuestsSubsystem>& QuestsSubsystem() const { return questsSubsystem; }
    void SetQuestsSubsystem(std::shared_ptr<Quests::IQuestsSubsystem> system) { questsSubsystem = std::move(system); }

    /// The player profile, read from and written to the save-data view at once. Throws GameException before
    /// begin-play has loaded the save.
    std::int32_t PilotStarsRating() const override { return View().Stars(); }
    void SetPilotStarsRating(std::int32_t stars) { View().SetStars(stars); }
    /// Pseudo-miles.
    float MilesTravelled() const override { return View().MilesTraveled(); }
    void SetMilesTravelled(float miles) { View().SetMilesTraveled(miles); }
    std::int32_t SuccessfulFlights() const override { return View().SuccessfulFlights(); }
    void SetSuccessfulFlights(std::int32_t flights) { View().SetSuccessfulFlights(flights); }
    std::int32_t WaterLands() const override { return View().WaterLands(); }
    void SetWaterLands(std::int32_t landings) { View().SetWaterLands(landings); }
    std::int32_t CompletedDailyTasks() const override { return View().CompletedDailyTasks(); }
    void SetCompletedDailyTasks(std::int32_t tasks) { View().SetCompletedDailyTasks(tasks); }
    std::optional<std::string> AirlineName() const override { return View().AirlineName(); }
    void SetAirlineName(const std::optional<std::string>& name) override { View().SetAirlineName(name); }
    /// An icon id.
    std::optional<std::string> AirlineIcon() const override { return View().AirlineIcon(); }
    void SetAirlineIcon(const std::optional<std::string>& icon) override { View().SetAirlineIcon(icon); }
    std::optional<std::string> AirlineIconColor() const override { return View().AirlineIconColor(); }
    void SetAirlineIconColor(const std::optional<std::string>& color) override { View().SetAirlineIconColor(color); }
    /// An airline name that is more than white space.
    bool HasAirlineName() const override;

    /// The held amount of a currency is at least `amount` (the route locks ask).
    bool HasResource(std::int32_t amount, Tools::CurrencyType type) const override;

    /// The shop's permanent bonuses; false without a shop.
    bool HasDoubleCash() const override;
    bool HasInstantRepair() const override;
    bool HasAdsFreeOffer() const override;

    /// One level up of the aircraft (unlocking it when locked), then the collection power of the level reached is
    /// added.
    void HandleAircraftLevelUp(Data::AircraftData& data, bool deductParts) override;
    /// Level-ups while the aircraft is below `targetLevel` and not fully levelled; a target at or below its level
    /// does nothing.
    void HandleAircraftLevelUp(Data::AircraftData& data, std::int32_t targetLevel, bool deductParts);
    /// The save view's level-up of a restored aircraft: one of the library's aircraft.
    void HandleAircraftLevelUp(Saves::Data::ISaveableAircraft& aircraft, bool deductParts) override;

    void BeginPlay() override;
    /// Stores and writes the save, unless the game was never restored.
    void OnAppQuit() override;
    /// On a pause, as on a quit; nothing on resume.
    void OnAppPaused(bool paused) override;

    /// Copies the in-memory state into the save-data view without writing the file. Throws GameException before
    /// the game was restored (it would store a half-built state).
    void StoreGameData();
    /// StoreGameData, then the file is written (unless the save system suppresses saves). Flight modes that fly on
    /// a borrowed calendar or map override it to put the real ones back first.
    virtual void SaveAndPersists();
    /// Writes the view as it is, without storing first.
    void WriteGameDataToDisk() override;
    /// After a grant of currency, an aircraft, a part or a reward: the save system's SaveAfterGrant, whose write
    /// (before the next frame) goes through SaveAndPersists. Throws GameException before begin-play.
    void SaveAfterGrant() override;

protected:
    /// The actor's destruction, then SaveAndPersists (unless the game was never restored, or the run has quit
    /// and already written the save).
    void OnDestroyed() override;

    void RestoreGameData();
    /// The language of the device's stored settings ("lang_name", "lang_code").
    void SetLanguage();
    /// The collection power held is the sum over every aircraft of the library, whatever the save said.
    void CalculateCollectionPower();

private:
    Saves::Data::ISaveData& View() const;
    void FindSubsystems();
    void SpawnServices();
    /// The state parts restored and stored after the map, in that order; missing ones are left out.
    std::vector<Saves::Data::IPersistentState*> ProgressionStates() const;
    /// The engine callbacks write only a game that was restored.
    void SaveFromEngineCallback();

    std::shared_ptr<Saves::SaveSystem> saveGame;
    std::unique_ptr<EconomyHandler> economyHandler;
    Engine::Ref<Engine::SceneObject> flyerManagerInstance;
    std::shared_ptr<Season::ISeasonPassSubsystem> seasonPass;
    std::shared_ptr<Purchasing::IShopSubsystem> shopSubsystem;
    std::shared_ptr<Tutorial::ITutorialSubsystem> tutorialSubsystem;
    std::shared_ptr<Quests::IQuestsSubsystem> questsSubsystem;
    bool gameRestored = false;
    bool savedAtQuit = false;
};

} // namespace Source::System
