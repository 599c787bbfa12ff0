#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/Data/WeatherLibrary.h"
#include "Source/Environment/IFlightWeather.h"
#include "Source/Environment/ITerrainBackgroundFlight.h"
#include "Source/Environment/WeatherInfo.h"
#include "Source/Flight/FlightOutcome.h"
#include "Source/Flight/FlightQuality.h"
#include "Source/Flight/FlightResult.h"
#include "Source/Flight/RunningFlight.h"
#include "Source/System/BaseGameMode.h"
#include "Source/System/IFlightGameMode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace Source::Environment {
class CloudMaker;
}
namespace Source::Ui::PreFlight {
class AirportUi;
}
namespace Source::Ui::InFlight {
class ScreenBlinder;
}
namespace Source::System::Shooter {
class ShootableSpawner;
}

namespace Source::System {

class DamageTestControls;
class InGameCheats;

/// The base of every game mode that flies an aircraft; it owns the running flight and hands it to the aircraft.
/// Begin-play registers the in-flight cheats and the failure switches with the debug console and keeps the screen
/// awake; late begin-play spawns the airport screen, the out-of-bounds blinder and the cloud maker, takes the selected
/// aircraft and reports the mode's start. The flight ends once: the first ExitAircraft, from whichever caller, runs the
/// mode's end of flight; later calls only warn. Its result is applied in one place, ApplyFlightResult. Destruction
/// writes the save once (through the virtual SaveAndPersists), removes the cheats and gives the sleep setting back.
class FlightGameModeBase : public BaseGameMode,
                           public IFlightGameMode,
                           public Environment::IFlightWeather,
                           public Environment::ITerrainBackgroundFlight {
public:
    /// The platform's screen-sleep timeouts.
    static constexpr std::int32_t NeverSleep = -1;
    static constexpr std::int32_t SystemSleepSetting = -2;

    FlightGameModeBase();
    ~FlightGameModeBase() override;

    // Set by the flight modes' templates in Content/Templates/FlightModeTemplates.cpp, in declaration order.
    std::shared_ptr<Data::WeatherLibrary> weatherLibrary;
    Ovreline::Core::ActorTemplate<Ui::PreFlight::AirportUi> airportUiTemplate;
    Ovreline::Core::ActorTemplate<Ui::InFlight::ScreenBlinder> outOfBoundsBlinderTemplate;
    Ovreline::Core::ActorTemplate<Environment::CloudMaker> cloudMakerTemplate;
    /// Places the objectives of occasions and the shooter flight; empty places none.
    Engine::Ref<Shooter::ShootableSpawner> shootableSpawner;

    const std::shared_ptr<Data::WeatherLibrary>& WeatherLibrary() const { return weatherLibrary; }

    /// The running flight, for the whole life of the mode.
    Flight::RunningFlight& Flight() const { return *flight; }

    // The flight, from the mode.
    Engine::Ref<Aircrafts::VehicleController> ActiveAircraft() const override { return flight->Aircraft(); }
    Engine::Ref<Data::AircraftData> ActiveAircraftData() const override { return flight->AircraftData(); }
    Aircrafts::FlightEnhancements& FlightEnhancements() override { return flight->Enhancements(); }
    const Aircrafts::FlightEnhancements& FlightEnhancements() const override {
        return std::as_const(*flight).Enhancements();
    }
    const Environment::WeatherInfo& WeatherInfo() const override { return flight->Weather(); }
    /// The mode's decision, unless a weather is forced.
    void SetWeatherInfo(Environment::WeatherInfo weather) {
        flight->SetWeather(ForcedWeather() ? *ForcedWeather() : std::move(weather));
    }
    /// The weather every flight takes in place of its mode's decision (a test run's choice); none: the mode decides.
    static std::optional<Environment::WeatherInfo>& ForcedWeather();
    Engine::Ref<Environment::WindSim> WindSim() const override { return flight->WindSim(); }
    std::optional<Engine::Bounds> LevelBounds() const override { return std::nullopt; }
    std::optional<Engine::Bounds> AbsoluteLevelBounds() const override { return std::nullopt; }
    const std::vector<TerrainTile>& DepartureAirportTiles() const override;
    const std::vector<TerrainTile>& ArrivalAirportTiles() const override;

    /// The screens the mode spawned by template, as their own type (the caller names it); empty before late
    /// begin-play or without the template.
    template <class T = Ui::PreFlight::AirportUi>
    Engine::Ref<T> AirportUi() const {
        return airportUi ? airportUi->GetComponent<T>() : Engine::Ref<T>();
    }
    /// The airport screen's object, for the interfaces its components answer; empty before late begin-play.
    const Engine::Ref<Engine::SceneObject>& AirportUiObject() const { return airportUi; }
    template <class T = Ui::InFlight::ScreenBlinder>
    Engine::Ref<T> OutOfBoundsBlinder() const {
        return outOfBoundsBlinder ? outOfBoundsBlinder->GetComponent<T>() : Engine::Ref<T>();
    }
    const Engine::Ref<Environment::CloudMaker>& CloudMaker() const { return cloudMaker; }
    const std::shared_ptr<InGameCheats>& Cheats() const { return cheats; }
    const std::shared_ptr<DamageTestControls>& DamageControls() const { return damageControls; }

    // The flight as the terrain's background reads it; a calm, grounded flight before the aircraft is spawned.
    std::shared_ptr<Data::RouteDirection> SelectedDirection() const override;
    float AirSpeed() const override;
    bool IsTurned() const override;
    bool IsAboveWater() const override;
    bool HasLandedInWater() const override;
    bool IsApproachingAnyCity() const override;

    /// Lights on by night or in low visibility.
    bool AircraftShouldUseLights() const;
    bool IsLowVisibility() const override;

    /// How far out of the level bounds a point is: 0 inside, 1 at the outer limit and beyond. 0 without bounds.
    virtual float OutOfBoundsFraction(Engine::Vec2 position) const;
    /// The active aircraft's position; none before it is spawned.
    virtual std::optional<Engine::Vec2> ActiveAircraftPosition() const;
    /// What the active aircraft's tracker knows now; a flight that has not begun before it is spawned.
    virtual Flight::FlightOutcome CurrentOutcome() const;
    /// The flight score now, in percent: the mode's score object's, else the best score.
    virtual float FlightQualityValue() const;
    /// The flight's score object; null before begin-play (and for a mode that keeps none).
    Flight::FlightQuality* FlightQuality() const { return flight->Score(); }
    /// Whether the flight is scored at all (free, test and tutorial flights need not be).
    virtual bool HasFlightQuality() const { return flight->Score() != nullptr; }
    /// The active aircraft's fuel to 0, when it has a fuel system.
    void EmptyActiveAircraftFuel();
    /// The active aircraft's tank full, when it has a fuel system.
    void RefillActiveAircraftFuel();

    void BeginPlay() override;
    void LateBeginPlay() override;

    /// Ends the flight with the mode's own end (OnExitAircraft), the first time only: a flight that has ended
    /// warns and does nothing. Callers: the airport screen's exit, the pause menu, the bounds break, the cheat.
    void ExitAircraft();
    bool HasFlightEnded() const { return flight->HasEnded(); }
    /// The debug console's landing cheat.
    virtual void ForceLandAtTargetAirport() = 0;

    /// The one place a flight's end reaches the economy and the save, once per flight: the mode's pay-out
    /// (PayFlight), the pilot's stars, the move to the arrival city of a reached flight, then the save view stored
    /// and the save written, all before the next frame. Keeps the result on the flight; a second call warns and
    /// pays nothing.
    void ApplyFlightResult(Flight::FlightResult result);
    /// The briefing's ad double: the flight's cash once more, the double-cash bonus considered, and the save written
    /// at once. Once per flight, and only for a flight whose result paid cash; returns what was added (0 when not).
    std::int32_t PayCashDouble();

    /// Pays ceil(the aircraft's cash bonus × the route's cash reward), taken in single precision, as cash with the
    /// double-cash bonus considered; returns what was added.
    std::int32_t RewardCashForFlight();
    /// Records a new best on the selected route when the stars beat its best stars or the score its best score;
    /// returns the stars gained above the old best (0 when none).
    std::int32_t CheckAndUpdateRouteStarReward();

    /// The platform's screen-sleep timeout (NeverSleep, SystemSleepSetting), as the screen asks for it.
    static void SetScreenTimeout(std::int32_t timeout);
    static std::int32_t ScreenTimeout();

protected:
    void OnDestroyed() override;

    /// The mode's end of the flight; runs once per flight. The base counts the flight's miles, a successful
    /// flight and a water landing (RecordFlightStatistics).
    virtual void OnExitAircraft();
    /// The common part of every route flight's end: miles, successful flight (destination reached) and water
    /// landing added to the player profile.
    void RecordFlightStatistics();
    /// The mode's own pay-out of a flight that has ended, filling in what it paid; the base pays nothing.
    virtual void PayFlight(Flight::FlightResult& result);
    /// The active city becomes the arrival city; an international route also makes its target map the map to
    /// travel to.
    void SetArrivalLocation();

    /// Hands the flight to the aircraft.
    void SetActiveAircraft(Engine::Ref<Aircrafts::VehicleController> aircraft) {
        flight->SetAircraft(std::move(aircraft));
    }
    void SetActiveAircraftData(Engine::Ref<Data::AircraftData> data) { flight->SetAircraftData(std::move(data)); }
    void SetWindSim(Engine::Ref<Environment::WindSim> sim) { flight->SetWindSim(std::move(sim)); }
    void SetFlightQuality(std::unique_ptr<Flight::FlightQuality> quality) { flight->SetScore(std::move(quality)); }

private:
    /// The analytics manager's game-mode-started event with this mode's class name.
    void NotifyGameModeToAnalytics();

    std::shared_ptr<Flight::RunningFlight> flight;
    Engine::Ref<Engine::SceneObject> airportUi;
    Engine::Ref<Engine::SceneObject> outOfBoundsBlinder;
    Engine::Ref<Environment::CloudMaker> cloudMaker;
    std::shared_ptr<InGameCheats> cheats;
    std::shared_ptr<DamageTestControls> damageControls;
};

} // namespace Source::System
