/*
 * Runs a route flight from building its world to paying for it. LateBeginPlay settles the route,
 * weather and wind, spawns the aircraft, builds the terrain and shows the pre-flight card;
 * ProcessTick then scores the flight once the aircraft has taken off. On exit, FinishRouteFlight
 * gathers the outcome into a FlightResult, applies it and shows the briefing. The steps share the
 * running flight, the active aircraft, the terrain and the level bounds, and later steps read what
 * earlier ones stored, so their order matters.
 */
#include "Source/System/TransporterGameMode.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"
#include "Ovreline/Gameplay/Pawn.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Environment/WeatherController.h"
#include "Source/Environment/WindSim.h"
#include "Source/System/IAudioManager.h"
#include "Source/System/IFlightBriefing.h"
#include "Source/System/IPreFlightScreen.h"
#include "Source/System/Shooter/ShootableSpawner.h"
#include "Source/Tasks/IDailyTaskSubSystem.h"
#include "Source/Tools/InterfaceOf.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tools/UnitConversions.h"
#include "Source/Tools/WeatherTools.h"

namespace Source::System {

namespace {

using Aircrafts::Tracking::FlightStatus;

constexpr const char* MainMenuScene = "MainMenu";
constexpr float TerrainScale = 4.15f;
constexpr float BoundsTerrainScale = 4;
constexpr float ObjectivesHeight = 50;

// A shared empty list lets the airport tile getters return a reference even while there is no
// terrain.
const std::vector<TerrainTile>& NoTiles() {
    static const std::vector<TerrainTile> none;
    return none;
}

} // namespace

TransporterGameMode::TransporterGameMode() = default;
TransporterGameMode::~TransporterGameMode() = default;

// The values are matched to the fields of TransportScoreValues by position. They are all floats,
// so a changed order in either place would still compile and charge the wrong penalties.
TransportScoreValues TransporterGameMode::TransportScore() const {
    return {verticalSpeedPenaltyValue, airSpeedPenaltyValue,       stallingPenaltyValue,
            isInCloudPenaltyValue,     vehicleFlippedPenaltyValue, optimalLandingVelocityPenaltyValue,
            maximumQualityValue};
}

// Before BeginPlay has made a score, the flight counts as perfect.
float TransporterGameMode::FlightQualityValue() const {
    return FlightQuality() != nullptr ? FlightQuality()->Quality() : maximumQualityValue;
}

void TransporterGameMode::BeginPlay() {
    FlightGameModeBase::BeginPlay();
    // The score is created here because SpawnPlayer, called from LateBeginPlay, resets it for the
    // new aircraft.
    SetFlightQuality(std::make_unique<TransportQuality>(TransportScore()));
}

void TransporterGameMode::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    FlightGameModeBase::ProcessTick(deltaTime, tickGroup);
    const auto aircraft = ActiveAircraft();
    // Nothing is charged before take-off, so time spent waiting or rolling on the runway does not
    // lower the score.
    if (FlightQuality() != nullptr && aircraft && aircraft->FlightTracker() &&
        aircraft->FlightTracker()->HasTakenOff()) {
        FlightQuality()->Evaluate(deltaTime);
    }
}

void TransporterGameMode::LateBeginPlay() {
    FlightGameModeBase::LateBeginPlay();
    Ovreline::Core::World& world = *GetWorld();
    if (inAppReviewTemplate) {
        inAppReviewPanel = world.SpawnActor<InAppReviewer>(inAppReviewTemplate);
    }
    if (inFlightNotificationsTemplate) {
        world.SpawnActor(inFlightNotificationsTemplate.GetTemplate());
    }
    levelBounds = world.SpawnActor<Environment::OutOfBounds>("Level Bounds");
    // The route comes before the weather that reads it.
    if (!EnsureSelectedRoute()) {
        Engine::Log::Error("TransporterGameMode has no route to fly from the active city; back to the main menu");
        Ovreline::Core::LevelManager::LoadLevelAsync(MainMenuScene);
        return;
    }
    // The order from here on is fixed by what each step reads: the weather needs the route, a
    // newly made wind sim needs the weather, and GenerateWorld needs the spawned aircraft, both
    // for the altitude of the level bounds and to prepare it for flight.
    Flight().SetRoute(MapManager()->SelectedRoute(), MapManager()->SelectedDirection());
    DecideWeather();
    FindOrMakeWindSim();
    SpawnPlayer();
    GenerateWorld(true, false);
    ShowPreFlightPanel();
}

bool TransporterGameMode::EnsureSelectedRoute() {
    const auto& maps = MapManager();
    if (maps == nullptr) {
        return false;
    }
    // A route that is already selected is kept; the first route with the active city is a fallback
    // for starting without one.
    if (maps->SelectedRoute()) {
        return true;
    }
    const auto& map = maps->ActiveMap();
    if (!map || map->RouteCollection() == nullptr) {
        return false;
    }
    const auto route = map->RouteCollection()->GetFirstRouteWithCity(maps->ActiveCity());
    if (route == nullptr) {
        return false;
    }
    maps->SetSelectedRoute(route);
    return true;
}

void TransporterGameMode::DecideWeather() {
    Environment::WeatherInfo weather;
    const auto route = MapManager()->SelectedRoute();
    if (route && route->IsDefaultWeatherEnabled(*this)) {
        weather.profile = route->DefaultWeather();
    } else if (WeatherLibrary() != nullptr) {
        weather.profile = WeatherLibrary()->GetRandomProfile();
    }
    // The wind direction is random even when the route brings its own weather profile. Without a
    // default or a library the profile stays empty.
    weather.windDirection = Tools::WeatherTools::RandomEnumValue<Data::WindDirection>();
    SetWeatherInfo(std::move(weather));
}

void TransporterGameMode::FindOrMakeWindSim() {
    Ovreline::Core::World& world = *GetWorld();
    auto sim = world.FindActorOfType<Environment::WindSim>();
    if (!sim) {
        Engine::Log::Warning("No WindSim in scene. I'll create a default one!");
        sim = world.SpawnActor<Environment::WindSim>("Default Wind Sim");
        sim->SetEnableTick(true);
        // What it would have found at its begin-play: the weather, and no aircraft yet.
        sim->FollowFlight({}, WeatherInfo());
    }
    SetWindSim(sim);
}

void TransporterGameMode::SpawnPlayer() {
    const auto controller = GetMainPlayerController();
    if (controller) {
        // The pawn the controller holds from before is let go first and then killed, so the
        // controller is not left holding a dead pawn.
        if (const auto framePawn = controller->ControlledPawn()) {
            controller->LeaveControlledPawn();
            framePawn->Kill();
        }
    }
    const auto data = ActiveAircraftData();
    const Engine::Template* aircraftTemplate =
        data && data->Template() != nullptr ? Engine::TemplateLibrary::Find(data->Template()->GetName()) : nullptr;
    if (aircraftTemplate == nullptr) {
        Engine::Log::Error("TransporterGameMode found no aircraft template for " +
                           (data ? std::string(data->DisplayName()) : std::string("the selected aircraft")));
        return;
    }
    const auto aircraft =
        GetWorld()->SpawnActor<Aircrafts::VehicleController>(*aircraftTemplate, Engine::Vec2::Zero(), 0);
    if (controller) {
        controller->ControlPawn(aircraft);
    }
    // The aircraft must be set as active before the next two steps: ReadAircraftDataStatus looks
    // it up through ActiveAircraft, and the score's Reset takes the aircraft and its data from the
    // running flight.
    SetActiveAircraft(aircraft);
    ReadAircraftDataStatus();
    if (FlightQuality() != nullptr) {
        FlightQuality()->Reset(Flight());
    }
}

// Fills the tank with the saved fuel. UpdateAircraftDataStatus is the way back, writing the
// remaining fuel to the same data after the flight.
void TransporterGameMode::ReadAircraftDataStatus() {
    const auto aircraft = ActiveAircraft();
    if (!aircraft || !aircraft->Bcm() || !ActiveAircraftData()) {
        return;
    }
    if (const auto fuel = aircraft->Bcm()->GetFuelSystem()) {
        fuel->SetCurrentFuel(ActiveAircraftData()->CurrentFuel());
    }
}

void TransporterGameMode::GenerateWorld(bool prepAircraftForFlight, bool alwaysSpawnObjectives) {
    const auto route = MapManager()->SelectedRoute();
    const auto direction = MapManager()->SelectedDirection();
    if (terrainMakerTemplate && route && direction != nullptr) {
        const auto builder = GetWorld()->SpawnActor<TerrainBuilder>(terrainMakerTemplate);
        Engine::SceneObject& object = builder->GetSceneObject();
        // The strip is laid out at scale 1 and enlarged afterwards, so a tile 10 units wide ends
        // up 41.5 wide. The tile bounds are recalculated after the scaling because those from the
        // layout would still describe the small strip.
        object.SetLocalScale({1, 1});
        builder->CreateTerrain(*route, *direction);
        object.SetLocalScale({TerrainScale, TerrainScale});
        builder->RecalculateTileBounds();
        if (levelBounds) {
            // The bounds keep the strip's design scale of 4, not the 4.15 the terrain is drawn at.
            levelBounds->CalculateBounds(MaximumAltitude(), BoundsTerrainScale);
        }
        // This has to be set before the getters below are used: without a terrain, LevelBounds and
        // AbsoluteLevelBounds return no value and the airport tile getters return the empty list,
        // and that is what the flight would store.
        terrain = builder;
        // The clouds are placed along the bounds the flight knows.
        Flight().SetLevelBounds(LevelBounds(), AbsoluteLevelBounds());
        if (const auto weather = builder->GetGameComponent<Environment::WeatherController>()) {
            weather->SetupWeather(WeatherInfo(), CloudMaker());
        }
        Flight().SetAirportTiles(DepartureAirportTiles(), ArrivalAirportTiles());
    }
    if (prepAircraftForFlight && ActiveAircraft()) {
        ActiveAircraft()->PrepareForFlight();
    }
    // This is reached even when no terrain was built; SpawnObjectives then returns without placing
    // anything.
    SpawnObjectives(alwaysSpawnObjectives);
}

void TransporterGameMode::SpawnObjectives(bool always) {
    if (!shootableSpawner || !terrain) {
        return;
    }
    const auto occasion = HasOccasion();
    // An active occasion places objectives with its own graphics. A caller that passes true gets
    // them without an occasion too, with an empty graphics name.
    if (occasion || always) {
        shootableSpawner->SpawnObjectives(terrain->TerrainTiles, ObjectivesHeight,
                                          occasion ? occasion->targetGraphics : std::string());
    }
}

// Both parts are checked because levelBounds is spawned early in LateBeginPlay, while its extent
// is calculated only in GenerateWorld, just before the terrain is stored.
std::optional<Engine::Bounds> TransporterGameMode::LevelBounds() const {
    return terrain && levelBounds ? std::optional(levelBounds->Bounds()) : std::nullopt;
}

std::optional<Engine::Bounds> TransporterGameMode::AbsoluteLevelBounds() const {
    return terrain && levelBounds ? std::optional(levelBounds->AbsoluteBounds()) : std::nullopt;
}

const std::vector<TerrainTile>& TransporterGameMode::DepartureAirportTiles() const {
    return terrain ? terrain->DepartureAirportTiles : NoTiles();
}

const std::vector<TerrainTile>& TransporterGameMode::ArrivalAirportTiles() const {
    return terrain ? terrain->ArrivalAirportTiles : NoTiles();
}

float TransporterGameMode::OutOfBoundsFraction(Engine::Vec2 position) const {
    return terrain && levelBounds ? levelBounds->GetOutOfBoundsFraction({position.x, position.y, 0}) : 0.0f;
}

// Returns 0 while no aircraft is active, which is why the player is spawned before GenerateWorld
// passes this value to the bounds.
float TransporterGameMode::MaximumAltitude() const {
    const auto aircraft = ActiveAircraft();
    return aircraft && aircraft->Bcm() ? aircraft->Bcm()->MaxAltitude() : 0.0f;
}

void TransporterGameMode::ShowPreFlightPanel() {
    std::string departure;
    if (const auto direction = MapManager()->SelectedDirection();
        direction != nullptr && direction->DepartureCity() != nullptr) {
        departure = direction->DepartureCity()->CityName(); // already in the player's language
    }
    ShowPreFlightCard(departure, {});
}

// The callback travels with the card: it is handed to the panel's animation, and the two early
// returns drop it without calling it. A caller that starts something from it depends on a template
// with a pre-flight screen.
void TransporterGameMode::ShowPreFlightCard(const std::string& airportText, std::function<void()> whenDone) {
    if (!preFlightPanelTemplate) {
        return;
    }
    auto* panel = Tools::InterfaceOf<IPreFlightScreen>(GetWorld()->SpawnActor(preFlightPanelTemplate.GetTemplate()));
    if (panel == nullptr) {
        Engine::Log::Error("The pre-flight panel template " + preFlightPanelTemplate.GetName() +
                           " has no pre-flight screen");
        return;
    }
    panel->ShowAnimation(airportText, FlightCalendar().Day(), WeatherInfo(), FlightCalendar().TimeOfDay(),
                         std::move(whenDone));
}

// The first active occasion in list order wins when several overlap, and the caller gets a copy of
// it.
std::optional<OccasionConfig> TransporterGameMode::HasOccasion() const {
    for (const auto& occasion : occasions) {
        if (occasion.IsActive()) {
            return occasion;
        }
    }
    return std::nullopt;
}

void TransporterGameMode::ForceLandAtTargetAirport() {
    if (const auto aircraft = ActiveAircraft(); aircraft && aircraft->FlightTracker()) {
        // The flags describe a completed flight, from take-off to touching down at the
        // destination. They are set before the exit so that they are already on the tracker when
        // it begins.
        aircraft->FlightTracker()->SetFlag(FlightStatus::TookOff | FlightStatus::ReachedDestinationAirport |
                                           FlightStatus::TouchedDown);
    }
    ExitAircraft();
}

void TransporterGameMode::OnExitAircraft() {
    FlightGameModeBase::OnExitAircraft();
    FinishRouteFlight();
}

void TransporterGameMode::FinishRouteFlight() {
    // LeaveAircraft comes first because the sound, the reward decision and the briefing all build
    // on the outcome it records.
    Flight::FlightResult result = LeaveAircraft();
    result.dailyTasks = EvaluateDailyTasks();
    FlightCalendar().CycleTimeOfDay(false);
    PlayFlightEndSound(result.outcome.reachedDestination);
    // Reaching the destination is not enough for the reward: a flight that got there but crashed
    // plays the success sound and earns nothing. The flag must be set before the result is
    // applied, since PayFlight stops early without it.
    result.earnsReward = result.outcome.reachedDestination && !result.outcome.crashed;
    ApplyFlightResult(result);
    // The briefing shows the result stored in the flight rather than the local one, and is skipped
    // if none was stored.
    if (Flight().Result()) {
        ShowBriefing(*Flight().Result());
    }
}

Flight::FlightResult TransporterGameMode::LeaveAircraft() {
    Flight::FlightResult result;
    result.outcome = CurrentOutcome();
    if (const auto aircraft = ActiveAircraft()) {
        aircraft->PauseSimulation(false);
    }
    // The aircraft's state is written to its saved data first, so the fuel read back below is what
    // was left at the end of this flight and not the amount it started with.
    UpdateAircraftDataStatus();
    if (const auto data = ActiveAircraftData()) {
        result.fuel = data->CurrentFuel();
    }
    result.aircraftCrashed = result.outcome.crashed;
    result.miles = Tools::UnitConversions::ScaleDistanceToPseudoMiles(result.outcome.travelledDistance);
    if (const auto controller = GetMainPlayerController()) {
        controller->LeaveControlledPawn();
    }
    return result;
}

void TransporterGameMode::PlayFlightEndSound(bool reachedDestination) {
    if (const auto audio = Tools::ServiceInstance<IAudioManager>::Get()) {
        if (reachedDestination) {
            audio->PlayGameSuccess();
        } else {
            audio->PlayGameFailed();
        }
    }
}

void TransporterGameMode::ShowBriefing(const Flight::FlightResult& result) {
    if (!transportBriefingPanelTemplate) {
        return;
    }
    // Every actor of the copy joins the world: the briefing holds the route's star display.
    briefingPanel = GetWorld()->SpawnActor(transportBriefingPanelTemplate.GetTemplate());
    if (auto* briefing = Tools::InterfaceOf<IFlightBriefing>(briefingPanel)) {
        briefing->ShowResult(result);
    }
}

void TransporterGameMode::PayFlight(Flight::FlightResult& result) {
    const auto route = MapManager()->SelectedRoute();
    // The old best is read before CheckAndUpdateRouteStarReward runs, so the result can hold the
    // record from before this flight next to the new stars. It is filled in for unpaid flights as
    // well, and is 0 without a route.
    result.previousBestStars = route ? route->SaveStatus()->bestAwardedStars : 0;
    if (!result.earnsReward) {
        return;
    }
    result.cash = RewardCashForFlight();
    result.stars = CheckAndUpdateRouteStarReward();
    if (inAppReviewPanel) {
        inAppReviewPanel->StartReviewProcess();
    }
    result.landingBonus = TryRewardLandingBonus(result.outcome);
}

Tasks::DailyTaskResults TransporterGameMode::EvaluateDailyTasks() {
    // Daily tasks count only while a season pass is active; otherwise the flight reports no task
    // results.
    if (SeasonPass() == nullptr || !SeasonPass()->IsActive()) {
        return Tasks::DailyTaskResults::NoResults();
    }
    std::shared_ptr<Tasks::IDailyTaskSubSystem> tasks;
    for (const auto& system : GetWorld()->Subsystems()) {
        // The subsystem is found by its interface, so the first one in the world that implements
        // it is used.
        if ((tasks = std::dynamic_pointer_cast<Tasks::IDailyTaskSubSystem>(system)) != nullptr) {
            break;
        }
    }
    if (tasks == nullptr) {
        return Tasks::DailyTaskResults::NoResults();
    }
    Tasks::DailyTaskResults results = tasks->EvaluateTasks(false);
    // The rewards are granted here, whatever the outcome of the flight, and not in PayFlight.
    results.GrantRewards();
    return results;
}

bool TransporterGameMode::TryRewardLandingBonus(const Flight::FlightOutcome& outcome) {
    // Landing with the autopilot forfeits the bonus. Otherwise the catalogue decides, and its
    // answer is what the result reports.
    if (outcome.usedLandingAutopilot || rewardCatalog == nullptr) {
        return false;
    }
    return rewardCatalog->TryRewardLandingBonus(GetEconomyHandler());
}

void TransporterGameMode::UpdateAircraftDataStatus() {
    const auto data = ActiveAircraftData();
    const auto aircraft = ActiveAircraft();
    if (data && aircraft && aircraft->Bcm()) {
        const auto& bcm = *aircraft->Bcm();
        // An aircraft without a damage module cannot fail: its stored failures stand.
        if (const auto damage = bcm.GetDamage()) {
            using Aircrafts::ComponentType;
            data->SetEngineFail(!damage->IsOperational(ComponentType::Engine));
            data->SetFlapsFail(!damage->IsOperational(ComponentType::Flaps));
            // An aircraft without landing gear is stored as having no gear failure, whatever the
            // damage module says about that component.
            data->SetGearFail(bcm.HasLandingGear() && !damage->IsOperational(ComponentType::LandingGear));
        }
        data->SetCurrentFuel(bcm.Fuel());
        // The crash date is written only after a crash, so an uneventful flight leaves an earlier
        // date as it was.
        if (CurrentOutcome().crashed) {
            data->SetDateOfCrash(Engine::DateTime::Now());
        }
    }
}

} // namespace Source::System
