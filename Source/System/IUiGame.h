#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Aircrafts/Camera/IAirlineLivery.h"
#include "Source/Data/IMapState.h"
#include "Source/Data/IPlayerStanding.h"
#include "Source/System/EconomyHandler.h"
#include "Source/System/IDoubleCashBonus.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Source::Data {
class AircraftData;
class AircraftLibrary;
} // namespace Source::Data
namespace Source::Season {
class ISeasonPassSubsystem;
}
namespace Source::Tutorial {
class ITutorialSubsystem;
}
namespace Source::Ui::Flyers {
class FlyerManager;
}

namespace Source::System {

class BaseGameMode;

/// The running game as its screens read and change it: the player's profile, the economy, the aircraft and the
/// map, the shop's bonuses, and the save. The base game mode answers.
class IUiGame : public IDoubleCashBonus,
                public Data::IPlayerStanding,
                public Data::IMapState,
                public Aircrafts::Camera::IAirlineLivery {
public:
    virtual const std::shared_ptr<Data::AircraftLibrary>& AircraftData() const = 0;
    /// Throws GameException before begin-play.
    virtual EconomyHandler& GetEconomyHandler() const = 0;
    /// Null when the world has none.
    virtual const std::shared_ptr<Season::ISeasonPassSubsystem>& SeasonPass() const = 0;
    virtual const std::shared_ptr<Tutorial::ITutorialSubsystem>& TutorialSubsystem() const = 0;

    virtual bool HasInstantRepair() const = 0;
    virtual bool HasAdsFreeOffer() const = 0;

    virtual void SetAirlineName(const std::optional<std::string>& name) = 0;
    /// An airline name that is more than white space.
    virtual bool HasAirlineName() const = 0;
    /// Pseudo-miles.
    virtual float MilesTravelled() const = 0;
    virtual std::int32_t SuccessfulFlights() const = 0;
    virtual std::int32_t WaterLands() const = 0;
    virtual std::int32_t CompletedDailyTasks() const = 0;
    /// A sprite name, and a colour code ("#" and six upper-case hexadecimal digits).
    virtual void SetAirlineIcon(const std::optional<std::string>& icon) = 0;
    virtual void SetAirlineIconColor(const std::optional<std::string>& color) = 0;

    /// One level up of the aircraft (unlocking it when locked).
    virtual void HandleAircraftLevelUp(Data::AircraftData& data, bool deductParts) = 0;

    /// After a grant of currency, an aircraft, a part or a reward: the save is written before the next frame.
    virtual void SaveAfterGrant() = 0;
    /// Writes the save-data view as it is, without storing first.
    virtual void WriteGameDataToDisk() = 0;

    /// The whole game, for the purchases' grants, which take it.
    virtual BaseGameMode& GrantTarget() = 0;

    /// The object of the spawned flyer manager; empty without one.
    virtual Engine::Ref<Engine::SceneObject> FlyerManagerObject() const = 0;
    /// The flyer manager as its own type (the caller names it); empty without one.
    template <class T = Ui::Flyers::FlyerManager>
    Engine::Ref<T> FlyerManager() const {
        const auto object = FlyerManagerObject();
        return object ? object->GetComponent<T>() : Engine::Ref<T>();
    }
};

/// A checked handle to the game through its screens' interface: tests false once the game mode is destroyed, as a
/// Ref does, and is empty when the game mode is not the game's.
class UiGameRef {
public:
    UiGameRef() = default;
    template <class Mode>
    explicit UiGameRef(const Engine::Ref<Mode>& mode)
        : owner(mode.template Cast<Engine::Object>()), game(dynamic_cast<IUiGame*>(mode.TryGet())) {
        if (game == nullptr) {
            owner = {};
        }
    }

    explicit operator bool() const { return owner && game != nullptr; }
    /// Throws EngineError once the game mode's memory is gone, as a Ref does.
    IUiGame* operator->() const {
        owner.Get();
        return game;
    }
    IUiGame& operator*() const { return *operator->(); }
    /// Null when empty or released.
    IUiGame* TryGet() const { return owner.TryGet() != nullptr ? game : nullptr; }

private:
    Engine::Ref<Engine::Object> owner;
    IUiGame* game = nullptr;
};

} // namespace Source::System
