#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Template.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Source/Environment/OutOfBounds.h"
#include "Source/InAppReviewer.h"
#include "Source/Purchasing/RewardCatalog.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/System/OccasionConfig.h"
#include "Source/System/TransportQuality.h"
#include "Source/Tasks/DailyTaskResults.h"
#include "Source/TerrainBuilder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Source::Ui::InFlight {
class InFlightNotifications;
}
namespace Source::Ui::PostFlight {
class TransportBriefingPanel;
}
namespace Source::Ui::PreFlight {
class PreFlightPanelController;
}

namespace Source::System {

/// The route flight the main menu starts. Late begin-play sets the flight up from the route and aircraft chosen
/// in the menu (the review prompt, the message strip, the route, the weather, the wind, the aircraft with its
/// saved fuel, the world, the pre-flight panel); the end pays cash, stars and the landing bonus, evaluates the
/// daily tasks in a season, turns the calendar, shows the briefing and moves the player to the arrival city.
class TransporterGameMode : public FlightGameModeBase {
public:
    TransporterGameMode();
    ~TransporterGameMode() override;

    // Set by the mode's template in Content/Templates/FlightModeTemplates.cpp, in declaration order.
    Ovreline::Core::ActorTemplate<TerrainBuilder> terrainMakerTemplate; ///< carries the weather controller
    Ovreline::Core::ActorTemplate<Ui::InFlight::InFlightNotifications> inFlightNotificationsTemplate;
    Ovreline::Core::ActorTemplate<Ui::PreFlight::PreFlightPanelController> preFlightPanelTemplate;
    Ovreline::Core::ActorTemplate<InAppReviewer> inAppReviewTemplate;
    Ovreline::Core::ActorTemplate<Ui::PostFlight::TransportBriefingPanel> transportBriefingPanelTemplate;
    std::shared_ptr<Purchasing::RewardCatalog> rewardCatalog;
    std::vector<OccasionConfig> occasions;
    float verticalSpeedPenaltyValue = 0;
    float airSpeedPenaltyValue = 0;
    float stallingPenaltyValue = 0;
    float isInCloudPenaltyValue = 0;
    float vehicleFlippedPenaltyValue = 0;
    float optimalLandingVelocityPenaltyValue = 0;
    float maximumQualityValue = 100;

    float VerticalSpeedPenaltyValue() const { return verticalSpeedPenaltyValue; }
    float AirSpeedPenaltyValue() const { return airSpeedPenaltyValue; }
    float StallingPenaltyValue() const { return stallingPenaltyValue; }
    float IsInCloudPenaltyValue() const { return isInCloudPenaltyValue; }
    float VehicleFlippedPenaltyValue() const { return vehicleFlippedPenaltyValue; }
    float OptimalLandingVelocityPenaltyValue() const { return optimalLandingVelocityPenaltyValue; }
    float MaximumQualityValue() const { return maximumQualityValue; }
    TransportScoreValues TransportScore() const;
    /// The score object's, else the best score.
    float FlightQualityValue() const override;

    const Engine::Ref<InAppReviewer>& InAppReviewPanel() const { return inAppReviewPanel; }
    const Engine::Ref<TerrainBuilder>& Terrain() const { return terrain; }
    const Engine::Ref<Environment::OutOfBounds>& LevelBoundsActor() const { return levelBounds; }
    std::optional<Engine::Bounds> LevelBounds() const override;
    std::optional<Engine::Bounds> AbsoluteLevelBounds() const override;
    const std::vector<TerrainTile>& DepartureAirportTiles() const override;
    const std::vector<TerrainTile>& ArrivalAirportTiles() const override;
    float OutOfBoundsFraction(Engine::Vec2 position) const override;
    /// The briefing shown at the end, as its own type (the caller names it); empty before.
    template <class T = Ui::PostFlight::TransportBriefingPanel>
    Engine::Ref<T> BriefingPanel() const {
        return briefingPanel ? briefingPanel->GetComponent<T>() : Engine::Ref<T>();
    }

    void BeginPlay() override;
    void LateBeginPlay() override;
    /// Scores the flight once the aircraft has taken off.
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    void ForceLandAtTargetAirport() override;

    /// The first active occasion of the list, or none.
    std::optional<OccasionConfig> HasOccasion() const;

protected:
    void OnExitAircraft() override;
    /// Cash and stars of a reached flight without a crash, the review prompt and the landing bonus.
    void PayFlight(Flight::FlightResult& result) override;

    virtual void DecideWeather();
    virtual void ShowPreFlightPanel();
    virtual void SpawnPlayer();
    virtual void GenerateWorld(bool prepAircraftForFlight, bool alwaysSpawnObjectives);
    /// The flight's state into the aircraft data; the applied result stores it with the rest.
    virtual void UpdateAircraftDataStatus();
    virtual void ReadAircraftDataStatus();

    /// The end of a route flight after the common statistics: the simulation paused, the aircraft's state
    /// stored, the player out of the aircraft, the daily tasks, the calendar, the result applied (pay-out, arrival
    /// city, save), then the briefing. The later route modes share it.
    void FinishRouteFlight();
    // Its steps, for the modes that end a flight their own way.
    /// The simulation paused, the aircraft's state stored (UpdateAircraftDataStatus), the player out of the
    /// aircraft; the result so far (outcome, fuel, crash, miles).
    Flight::FlightResult LeaveAircraft();
    /// The flight-success sound for a reached destination, else the flight-failed one.
    static void PlayFlightEndSound(bool reachedDestination);
    /// The briefing spawned from its template, showing `result`.
    void ShowBriefing(const Flight::FlightResult& result);
    /// The pre-flight panel spawned from its template, showing `airportText` (in the player's language), the
    /// calendar's day and time, the weather, then running `whenDone` (when set) once it has gone.
    void ShowPreFlightCard(const std::string& airportText, std::function<void()> whenDone);

private:
    /// Takes the first route touching the active city when none is selected; false when there is none at all.
    bool EnsureSelectedRoute();
    void FindOrMakeWindSim();
    /// The objectives over the strip while an occasion is active (with its picture), or `always`.
    void SpawnObjectives(bool always);
    Tasks::DailyTaskResults EvaluateDailyTasks();
    bool TryRewardLandingBonus(const Flight::FlightOutcome& outcome);
    /// The highest the aircraft may fly, from its hub (the template's body control module).
    float MaximumAltitude() const;

    Engine::Ref<InAppReviewer> inAppReviewPanel;
    Engine::Ref<TerrainBuilder> terrain;
    Engine::Ref<Environment::OutOfBounds> levelBounds;
    Engine::Ref<Engine::SceneObject> briefingPanel;
};

} // namespace Source::System
