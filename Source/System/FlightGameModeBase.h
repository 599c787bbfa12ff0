#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/Aircrafts/Tracking/FlightQuality.h"
#include "Source/Data/WeatherLibrary.h"
#include "Source/Environment/ITerrainBackgroundFlight.h"
#include "Source/Environment/WeatherInfo.h"
#include "Source/System/BaseGameMode.h"
#include "Source/System/IFlightGameMode.h"
#include "Source/System/IFlightWeather.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Source::Environment {
class CloudMaker;
}
namespace Source::Ui::PreFlight {
class AirportUi;
}
namespace Source::Ui::InFlight {
class ScreenBlinder;
}

namespace Source::System {

class InGameCheats;

/// What the aircraft's tracker knows of the flight, as the end of a flight and the screens read it.
struct FlightOutcome {
    float travelledDistance = 0; ///< metres
    bool tookOff = false;
    bool reachedDestination = false;
    bool waterLanded = false;
    bool crashed = false;
    bool grounded = true;
    bool usedLandingAutopilot = false;
};

/// The base of every game mode that flies an aircraft. Begin-play registers the in-flight cheats with the debug
/// console and keeps the screen awake; late begin-play spawns the airport screen, the out-of-bounds blinder and
/// the cloud maker, takes the selected aircraft and reports the mode's start. The flight ends once: the first
/// ExitAircraft, from whichever caller, runs the mode's end of flight; later calls only warn. Destruction writes
/// the save once (through the virtual SaveAndPersists), removes the cheats and gives the sleep setting back.
class FlightGameModeBase : public BaseGameMode,
                           public IFlightGameMode,
                           public IFlightWeather,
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

    const std::shared_ptr<Data::WeatherLibrary>& WeatherLibrary() const { return weatherLibrary; }

    // The flight as the aircraft reads it.
    Engine::Ref<Aircrafts::VehicleController> ActiveAircraft() const override { return activeAircraft; }
    Engine::Ref<Data::AircraftData> ActiveAircraftData() const override { return activeAircraftData; }
    Aircrafts::FlightEnhancements& FlightEnhancements() override { return flightEnhancements; }
    const Aircrafts::FlightEnhancements& FlightEnhancements() const override { return flightEnhancements; }
    const Environment::WeatherInfo& WeatherInfo() const override { return weatherInfo; }
    void SetWeatherInfo(Environment::WeatherInfo weather) { weatherInfo = std::move(weather); }
    Engine::Ref<Environment::WindSim> WindSim() const override { return windSim; }
    std::optional<Engine::Bounds> LevelBounds() const override { return std::nullopt; }
    std::optional<Engine::Bounds> AbsoluteLevelBounds() const override { return std::nullopt; }
    const std::vector<TerrainTile>& DepartureAirportTiles() const override;
    const std::vector<TerrainTile>& ArrivalAirportTiles() const override;
    TransportScoreValues TransportScore() const override { return {}; }

    const Engine::Ref<Ui::PreFlight::AirportUi>& AirportUi() const { return airportUi; }
    const Engine::Ref<Ui::InFlight::ScreenBlinder>& OutOfBoundsBlinder() const { return outOfBoundsBlinder; }
    const Engine::Ref<Environment::CloudMaker>& CloudMaker() const { return cloudMaker; }
    const std::shared_ptr<InGameCheats>& Cheats() const { return cheats; }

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
    virtual FlightOutcome CurrentOutcome() const;
    /// The flight score now, in percent: the mode's score object's, else the best score.
    virtual float FlightQualityValue() const;
    /// The mode's score object; null before begin-play (and for a mode that keeps none).
    Aircrafts::Tracking::FlightQuality* FlightQuality() const { return flightQuality.get(); }
    /// The active aircraft's fuel to 0, when it has a fuel system.
    void EmptyActiveAircraftFuel();

    void BeginPlay() override;
    void LateBeginPlay() override;

    /// Ends the flight with the mode's own end (OnExitAircraft), the first time only: a flight that has ended
    /// warns and does nothing. Callers: the airport screen's exit, the pause menu, the bounds break, the cheat.
    void ExitAircraft();
    bool HasFlightEnded() const { return flightEnded; }
    /// The debug console's landing cheat.
    virtual void ForceLandAtTargetAirport() = 0;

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

    void SetActiveAircraft(Engine::Ref<Aircrafts::VehicleController> aircraft) { activeAircraft = std::move(aircraft); }
    void SetActiveAircraftData(Engine::Ref<Data::AircraftData> data) { activeAircraftData = std::move(data); }
    void SetWindSim(Engine::Ref<Environment::WindSim> sim) { windSim = std::move(sim); }
    void SetFlightQuality(std::unique_ptr<Aircrafts::Tracking::FlightQuality> quality);

private:
    /// The analytics manager's game-mode-started event with this mode's class name.
    void NotifyGameModeToAnalytics();

    Engine::Ref<Aircrafts::VehicleController> activeAircraft;
    Engine::Ref<Data::AircraftData> activeAircraftData;
    Engine::Ref<Ui::PreFlight::AirportUi> airportUi;
    Engine::Ref<Ui::InFlight::ScreenBlinder> outOfBoundsBlinder;
    Engine::Ref<Environment::CloudMaker> cloudMaker;
    Aircrafts::FlightEnhancements flightEnhancements;
    Environment::WeatherInfo weatherInfo;
    Engine::Ref<Environment::WindSim> windSim;
    std::shared_ptr<InGameCheats> cheats;
    std::unique_ptr<Aircrafts::Tracking::FlightQuality> flightQuality;
    bool flightEnded = false;
};

} // namespace Source::System
