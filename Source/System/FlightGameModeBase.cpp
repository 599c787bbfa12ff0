/*
 * Carries a flight from the mode's start to its pay-out and holds what all flight modes share. The
 * getters read one RunningFlight and fall back to neutral values while its aircraft or modules are
 * absent. Late begin-play fills that flight from the aircraft and map managers; ExitAircraft then
 * ends it once and calls the mode's own OnExitAircraft. ApplyFlightResult pays, moves the player
 * and saves, and PayCashDouble works only after it, since it reads the stored result.
 */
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
#include "Source/Data/InternationalRouteData.h"
#include "Source/Environment/CloudMaker.h"
#include "Source/Flight/FlightEvents.h"
#include "Source/System/DamageTestControls.h"
#include "Source/System/InGameCheats.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Tools/UnitConversions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Source::System {

FlightGameModeBase::FlightGameModeBase() : flight(Engine::Object::Create<Flight::RunningFlight>()) {}
FlightGameModeBase::~FlightGameModeBase() = default;

const std::vector<TerrainTile>& FlightGameModeBase::DepartureAirportTiles() const {
    // Callers get a reference, so the empty list must outlive the call.
    static const std::vector<TerrainTile> none;
    return none;
}

const std::vector<TerrainTile>& FlightGameModeBase::ArrivalAirportTiles() const {
    // Goes through the virtual call: a mode that overrides only the departure tiles gets the same
    // tiles at arrival.
    return DepartureAirportTiles();
}

std::shared_ptr<Data::RouteDirection> FlightGameModeBase::SelectedDirection() const {
    return MapManager() != nullptr ? MapManager()->SelectedDirection() : nullptr;
}

float FlightGameModeBase::AirSpeed() const {
    const auto& aircraft = flight->Aircraft();
    return aircraft && aircraft->Bcm() ? aircraft->Bcm()->AirSpeed() : 0.0f;
}

bool FlightGameModeBase::IsTurned() const {
    return flight->Aircraft() && flight->Aircraft()->IsFlipped();
}

bool FlightGameModeBase::IsAboveWater() const {
    return flight->Aircraft() && flight->Aircraft()->IsAboveWater();
}

bool FlightGameModeBase::HasLandedInWater() const {
    return flight->Aircraft() && flight->Aircraft()->HasWaterLanded();
}

bool FlightGameModeBase::IsApproachingAnyCity() const {
    const auto& aircraft = flight->Aircraft();
    return aircraft && aircraft->FlightTracker() && aircraft->FlightTracker()->IsApproachingAnyCity();
}

bool FlightGameModeBase::IsLowVisibility() const {
    const auto& weather = flight->Weather();
    return weather.profile != nullptr && weather.profile->LowVisibility();
}

bool FlightGameModeBase::AircraftShouldUseLights() const {
    return flight->AircraftShouldUseLights();
}

float FlightGameModeBase::OutOfBoundsFraction(Engine::Vec2 position) const {
    (void)position;
    return 0;
}

std::optional<Engine::Vec2> FlightGameModeBase::ActiveAircraftPosition() const {
    if (!flight->Aircraft()) {
        return std::nullopt;
    }
    return flight->Aircraft()->GetSceneObject().GetPosition();
}

Flight::FlightOutcome FlightGameModeBase::CurrentOutcome() const {
    return flight->Outcome();
}

float FlightGameModeBase::FlightQualityValue() const {
    // Without a score object the flight counts as flown at the maximum, and
    // CheckAndUpdateRouteStarReward then takes its stars from that value.
    return flight->Score() != nullptr ? flight->Score()->Quality() : Flight::FlightQuality::DefaultMaximum;
}

namespace {

// Runs `change` on the active aircraft's fuel system. If the aircraft, its control module or the
// fuel system is absent, `change` is not called and nothing happens.
template <class Change>
void ChangeActiveFuel(const Flight::RunningFlight& flight, Change change) {
    const auto& aircraft = flight.Aircraft();
    if (aircraft && aircraft->Bcm()) {
        if (const auto fuel = aircraft->Bcm()->GetFuelSystem()) {
            change(*fuel);
        }
    }
}

} // namespace

void FlightGameModeBase::EmptyActiveAircraftFuel() {
    ChangeActiveFuel(*flight, [](auto& fuel) { fuel.SetCurrentFuel(0); });
}

void FlightGameModeBase::RefillActiveAircraftFuel() {
    ChangeActiveFuel(*flight, [](auto& fuel) { fuel.Refill(); });
}

std::optional<Environment::WeatherInfo>& FlightGameModeBase::ForcedWeather() {
    // One value shared by all flight modes and kept across scenes. SetWeatherInfo reads it when
    // called, so assigning it later does not alter weather a flight already has.
    static std::optional<Environment::WeatherInfo> forced;
    return forced;
}

void FlightGameModeBase::BeginPlay() {
    BaseGameMode::BeginPlay();
    // Kept as members so that OnDestroyed can take these same containers out of the console again.
    cheats = std::make_shared<InGameCheats>(Engine::Ref<FlightGameModeBase>(*this));
    DebugConsole::Instance().AddOptionContainer(cheats);
    damageControls = std::make_shared<DamageTestControls>(Engine::Ref<FlightGameModeBase>(*this));
    DebugConsole::Instance().AddOptionContainer(damageControls);
    SetScreenTimeout(NeverSleep);
}

void FlightGameModeBase::LateBeginPlay() {
    BaseGameMode::LateBeginPlay();
    Ovreline::Core::World& world = *GetWorld();
    if (airportUiTemplate) {
        airportUi = world.SpawnActor(airportUiTemplate.GetTemplate());
    }
    if (outOfBoundsBlinderTemplate) {
        outOfBoundsBlinder = world.SpawnActor(outOfBoundsBlinderTemplate.GetTemplate());
    }
    if (cloudMakerTemplate) {
        cloudMaker = world.SpawnActor<Environment::CloudMaker>(cloudMakerTemplate);
        // The maker gets the flight object itself, so the aircraft data and route set below reach
        // it without another call.
        cloudMaker->SetFlight(Engine::Ref<Aircrafts::IAircraftFlight>(*flight));
    }
    if (AircraftData() != nullptr) {
        flight->SetAircraftData(AircraftData()->SelectedAircraftData());
    }
    if (MapManager() != nullptr) {
        flight->SetRoute(MapManager()->SelectedRoute(), MapManager()->SelectedDirection());
    }
    // Must follow the aircraft hand-over above: the event is skipped while the flight has no
    // aircraft data.
    NotifyGameModeToAnalytics();
}

void FlightGameModeBase::NotifyGameModeToAnalytics() {
    const auto analytics = Tools::ServiceInstance<Analytics::IAnalyticsManager>::Get();
    if (analytics != nullptr && flight->AircraftData()) {
        analytics->TriggerGameModeStarted(Ovreline::Core::ClassNameOf(*this), *flight->AircraftData());
    }
}

void FlightGameModeBase::OnDestroyed() {
    // The base destruction writes the save once, through the virtual SaveAndPersists.
    BaseGameMode::OnDestroyed();
    // The pointer is null when begin-play never ran, and Exists covers a console that is gone
    // before the mode.
    if (cheats != nullptr && DebugConsole::Exists()) {
        DebugConsole::Instance().RemoveOptionContainer(*cheats);
    }
    if (damageControls != nullptr && DebugConsole::Exists()) {
        DebugConsole::Instance().RemoveOptionContainer(*damageControls);
    }
    SetScreenTimeout(SystemSleepSetting);
    // Comes after the base destruction, so the score is still intact while the save is written.
    if (flight->Score() != nullptr) {
        flight->Score()->OnDestroy();
    }
}

void FlightGameModeBase::ExitAircraft() {
    if (flight->HasEnded()) {
        Engine::Log::Warning("The flight of " + GetName() +
                             " has ended already; leaving the aircraft again is ignored");
        return;
    }
    // Marked before the event and the mode's end, so a listener that calls ExitAircraft again
    // stops at the check above instead of running the end twice.
    flight->MarkEnded();
    Flight::FlightEndedEvent().Call();
    OnExitAircraft();
}

void FlightGameModeBase::OnExitAircraft() {
    RecordFlightStatistics();
}

void FlightGameModeBase::RecordFlightStatistics() {
    const Flight::FlightOutcome outcome = CurrentOutcome();
    // Miles count for every flight recorded here, even one that fell short. The two counts below
    // are independent, so a single flight can raise both.
    SetMilesTravelled(MilesTravelled() + Tools::UnitConversions::ScaleDistanceToPseudoMiles(outcome.travelledDistance));
    if (outcome.reachedDestination) {
        SetSuccessfulFlights(SuccessfulFlights() + 1);
    }
    if (outcome.waterLanded) {
        SetWaterLands(WaterLands() + 1);
    }
}

void FlightGameModeBase::PayFlight(Flight::FlightResult& result) {
    (void)result;
}

void FlightGameModeBase::ApplyFlightResult(Flight::FlightResult result) {
    // The stored result doubles as the "already paid" mark; it is set further down, after the
    // pay-out.
    if (flight->Result()) {
        Engine::Log::Warning("The result of the flight of " + GetName() + " has been applied already; it pays once");
        return;
    }
    // Must run first: it fills in `result` by reference, and the stars added next and the cash
    // PayCashDouble reads later are what it wrote. With 10 stars held and 2 awarded, the profile
    // becomes 12.
    PayFlight(result);
    SetPilotStarsRating(PilotStarsRating() + result.stars);
    if (result.outcome.reachedDestination) {
        SetArrivalLocation();
    }
    flight->SetResult(result);
    // The view has to be filled before the write, or the file would lack this flight's pay-out and
    // move.
    StoreGameData();
    WriteGameDataToDisk();
}

std::int32_t FlightGameModeBase::PayCashDouble() {
    const auto& result = flight->Result();
    if (!result || result->cashDoubled || result->cash <= 0) {
        return 0;
    }
    // Marked before paying, so a repeated request, even one made in reaction to the resource
    // event, returns 0. A result with 110 cash adds 110 here, or 220 when the double-cash bonus is
    // owned.
    flight->MarkCashDoubled();
    const std::int32_t added = GetEconomyHandler().AddResource(result->cash, Tools::CurrencyType::Cash, true, false);
    StoreGameData();
    WriteGameDataToDisk();
    return added;
}

void FlightGameModeBase::SetArrivalLocation() {
    const auto& maps = MapManager();
    if (maps == nullptr) {
        return;
    }
    // Both are taken before the active city changes, so the target map below belongs to the route
    // just flown.
    const auto direction = maps->SelectedDirection();
    const auto route = maps->SelectedRoute();
    if (direction == nullptr || !route) {
        return;
    }
    maps->SetActiveCity(direction->ArrivalCity());
    if (route->IsInternationalRoute()) {
        // A route flagged international but of another type still moves the city and leaves the
        // travel target as it was.
        if (const auto international = route.Cast<Data::InternationalRouteData>()) {
            maps->SetTravelTargetMap(international->TargetMap());
        }
    }
}

std::int32_t FlightGameModeBase::RewardCashForFlight() {
    const auto route = MapManager() != nullptr ? MapManager()->SelectedRoute() : Engine::Ref<Data::RouteData>();
    const auto& activeAircraftData = flight->AircraftData();
    if (!activeAircraftData || !route) {
        Engine::Log::Warning("No aircraft or no selected route to pay the flight of " + GetName() + " for");
        return 0;
    }
    // Single precision on purpose: in double, 1.1f x 100 is 110.0000024 and pays 111.
    const float product = activeAircraftData->CashBonus() * static_cast<float>(route->CashReward());
    // Rounds up, so a fraction pays a whole unit: a bonus of 1.25 on a reward of 50 gives 62.5 and
    // pays 63, before any doubling.
    const float reward = std::ceil(product);
    // As a float the 32-bit maximum becomes 2147483648, one too many for the cast, hence the >=
    // test. The next float below, 2147483520, still fits. A negative product pays 0.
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
    // Copied before UpdatePb changes the record, so the gain returned below is measured against
    // the old best.
    const std::int32_t best = status.bestAwardedStars;
    // Example: the record is 2 stars at quality 80 and the flight earns 1 star at 90. The record
    // becomes 90 with 2 stars, and the gain is 0.
    if (stars > best || quality > status.personalBestQuality) {
        // A better score with fewer stars (thresholds that changed since) keeps the stars won: a best that fell
        // would pay the same stars again on the next flight.
        status.UpdatePb(quality, std::max(stars, best));
    }
    // Pays only the difference: going from 1 star to 3 returns 2, and earning 3 again returns 0.
    return std::max(stars - best, 0);
}

void FlightGameModeBase::SetScreenTimeout(std::int32_t timeout) {
    // The platform knows only the two: any other value is the system's setting.
    Engine::Screen::SetSleepTimeout(timeout == NeverSleep ? Engine::SleepTimeout::NeverSleep
                                                          : Engine::SleepTimeout::SystemSetting);
}

std::int32_t FlightGameModeBase::ScreenTimeout() {
    // Does not echo the number that was set: after SetScreenTimeout(30) this returns
    // SystemSleepSetting.
    return Engine::Screen::GetSleepTimeout() == Engine::SleepTimeout::NeverSleep ? NeverSleep : SystemSleepSetting;
}

} // namespace Source::System
