#include "Source/System/FlightGameModeBase.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/Screen.h"
#include "Ovreline/Core/ClassName.h"
#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Analytics/IAnalyticsManager.h"
#include "Source/Environment/CloudMaker.h"
#include "Source/System/InGameCheats.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tools/UnitConversions.h"
#include "Source/Ui/InFlight/ScreenBlinder.h"
#include "Source/Ui/PreFlight/AirportUi.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Source::System {

namespace {} // namespace

FlightGameModeBase::FlightGameModeBase() = default;
FlightGameModeBase::~FlightGameModeBase() = default;

const std::vector<TerrainTile>& FlightGameModeBase::DepartureAirportTiles() const {
    static const std::vector<TerrainTile> none;
    return none;
}

const std::vector<TerrainTile>& FlightGameModeBase::ArrivalAirportTiles() const {
    return DepartureAirportTiles();
}

std::shared_ptr<Data::RouteDirection> FlightGameModeBase::SelectedDirection() const {
    return MapManager() != nullptr ? MapManager()->SelectedDirection() : nullptr;
}

float FlightGameModeBase::AirSpeed() const {
    return activeAircraft && activeAircraft->Bcm() ? activeAircraft->Bcm()->AirSpeed() : 0.0f;
}

bool FlightGameModeBase::IsTurned() const {
    return activeAircraft && activeAircraft->IsFlipped();
}

bool FlightGameModeBase::IsAboveWater() const {
    return activeAircraft && activeAircraft->IsAboveWater();
}

bool FlightGameModeBase::HasLandedInWater() const {
    return activeAircraft && activeAircraft->HasWaterLanded();
}

bool FlightGameModeBase::IsApproachingAnyCity() const {
    return activeAircraft && activeAircraft->FlightTracker() && activeAircraft->FlightTracker()->IsApproachingAnyCity();
}

bool FlightGameModeBase::IsLowVisibility() const {
    return weatherInfo.profile != nullptr && weatherInfo.profile->LowVisibility();
}

bool FlightGameModeBase::AircraftShouldUseLights() const {
    return !FlightCalendar().IsDayTime() || IsLowVisibility();
}

float FlightGameModeBase::OutOfBoundsFraction(Engine::Vec2 position) const {
    (void)position;
    return 0;
}

std::optional<Engine::Vec2> FlightGameModeBase::ActiveAircraftPosition() const {
    if (!activeAircraft) {
        return std::nullopt;
    }
    return activeAircraft->GetSceneObject().GetPosition();
}

FlightOutcome FlightGameModeBase::CurrentOutcome() const {
    FlightOutcome outcome;
    if (!activeAircraft) {
        return outcome;
    }
    outcome.grounded = activeAircraft->IsGrounded();
    outcome.crashed = activeAircraft->HasCrashed();
    if (const auto& tracker = activeAircraft->FlightTracker()) {
        outcome.travelledDistance = tracker->TravelledDistance();
        outcome.tookOff = tracker->HasTakenOff();
        outcome.reachedDestination = tracker->HasReachedDestinationAirport();
        outcome.waterLanded = tracker->HasWaterLanded();
        outcome.crashed = outcome.crashed || tracker->HasCrashed();
        outcome.usedLandingAutopilot = tracker->UsedLap();
    }
    return outcome;
}

float FlightGameModeBase::FlightQualityValue() const {
    return flightQuality != nullptr ? flightQuality->Quality() : TransportScore().maximumQualityValue;
}

void FlightGameModeBase::SetFlightQuality(std::unique_ptr<Aircrafts::Tracking::FlightQuality> quality) {
    if (flightQuality != nullptr) {
        flightQuality->OnDestroy();
    }
    flightQuality = std::move(quality);
}

void FlightGameModeBase::EmptyActiveAircraftFuel() {
    if (activeAircraft && activeAircraft->Bcm()) {
        if (const auto fuel = activeAircraft->Bcm()->GetFuelSystem()) {
            fuel->SetCurrentFuel(0);
        }
    }
}

void FlightGameModeBase::BeginPlay() {
    BaseGameMode::BeginPlay();
    cheats = std::make_shared<InGameCheats>(Engine::Ref<FlightGameModeBase>(*this));
    DebugConsole::Instance().AddOptionContainer(cheats);
    SetScreenTimeout(NeverSleep);
}

void FlightGameModeBase::LateBeginPlay() {
    BaseGameMode::LateBeginPlay();
    Ovreline::Core::World& world = *GetWorld();
    if (airportUiTemplate) {
        airportUi = world.SpawnActor<Ui::PreFlight::AirportUi>(airportUiTemplate);
    }
    if (outOfBoundsBlinderTemplate) {
        outOfBoundsBlinder = world.SpawnActor<Ui::InFlight::ScreenBlinder>(outOfBoundsBlinderTemplate);
    }
    if (cloudMakerTemplate) {
        cloudMaker = world.SpawnActor<Environment::CloudMaker>(cloudMakerTemplate);
    }
    if (AircraftData() != nullptr) {
        activeAircraftData = AircraftData()->SelectedAircraftData();
    }
    NotifyGameModeToAnalytics();
}

void FlightGameModeBase::NotifyGameModeToAnalytics() {
    const auto analytics = Tools::ServiceInstance<Analytics::IAnalyticsManager>::Get();
    if (analytics != nullptr && activeAircraftData) {
        analytics->TriggerGameModeStarted(Ovreline::Core::ClassNameOf(*this), *activeAircraftData);
    }
}

void FlightGameModeBase::OnDestroyed() {
    // The base destruction writes the save once, through the virtual SaveAndPersists.
    BaseGameMode::OnDestroyed();
    if (cheats != nullptr && DebugConsole::Exists()) {
        DebugConsole::Instance().RemoveOptionContainer(*cheats);
    }
    SetScreenTimeout(SystemSleepSetting);
    if (flightQuality != nullptr) {
        flightQuality->OnDestroy();
    }
}

void FlightGameModeBase::ExitAircraft() {
    if (flightEnded) {
        Engine::Log::Warning("The flight of " + GetName() +
                             " has ended already; leaving the aircraft again is ignored");
        return;
    }
    flightEnded = true;
    OnExitAircraft();
}

void FlightGameModeBase::OnExitAircraft() {
    RecordFlightStatistics();
}

void FlightGameModeBase::RecordFlightStatistics() {
    const FlightOutcome outcome = CurrentOutcome();
    SetMilesTravelled(MilesTravelled() + Tools::UnitConversions::ScaleDistanceToPseudoMiles(outcome.travelledDistance));
    if (outcome.reachedDestination) {
        SetSuccessfulFlights(SuccessfulFlights() + 1);
    }
    if (outcome.waterLanded) {
        SetWaterLands(WaterLands() + 1);
    }
}

std::int32_t FlightGameModeBase::RewardCashForFlight() {
    const auto route = MapManager() != nullptr ? MapManager()->SelectedRoute() : Engine::Ref<Data::RouteData>();
    if (!activeAircraftData || !route) {
        Engine::Log::Warning("No aircraft or no selected route to pay the flight of " + GetName() + " for");
        return 0;
    }
    // Single precision on purpose: in double, 1.1f x 100 is 110.0000024 and pays 111.
    const float product = activeAircraftData->CashBonus() * static_cast<float>(route->CashReward());
    const float reward = std::ceil(product);
    const auto cash = reward >= static_cast<float>(std::numeric_limits<std::int32_t>::max())
                          ? std::numeric_limits<std::int32_t>::max()
                          : static_cast<std::int32_t>(std::max(reward, 0.0f));
    return GetEconomyHandler().AddResource(cash, Tools::CurrencyType::Cash, true, false);
}

std::int32_t FlightGameModeBase::CheckAndUpdateRouteStarReward() {
    const auto route = MapManager() != nullptr ? MapManager()->SelectedRoute() : Engine::Ref<Data::RouteData>();
    if (!route) {
        return 0;
    }
    const float quality = FlightQualityValue();
    const std::int32_t stars = route->GetStars(quality);
    Data::RouteSaveStatus& status = *route->SaveStatus();
    const std::int32_t best = status.bestAwardedStars;
    if (stars > best || quality > status.personalBestQuality) {
        // A better score with fewer stars (thresholds that changed since) keeps the stars won: a best that fell
        // would pay the same stars again on the next flight.
        status.UpdatePb(quality, std::max(stars, best));
    }
    return std::max(stars - best, 0);
}

void FlightGameModeBase::SetScreenTimeout(std::int32_t timeout) {
    // The platform knows only the two: any other value is the system's setting.
    Engine::Screen::SetSleepTimeout(timeout == NeverSleep ? Engine::SleepTimeout::NeverSleep
                                                          : Engine::SleepTimeout::SystemSetting);
}

std::int32_t FlightGameModeBase::ScreenTimeout() {
    return Engine::Screen::GetSleepTimeout() == Engine::SleepTimeout::NeverSleep ? NeverSleep : SystemSleepSetting;
}

} // namespace Source::System
