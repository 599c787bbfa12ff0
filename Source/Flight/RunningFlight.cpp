/*
 * Holds the state of one flight for its mode, and links it to the aircraft, which gets a reference
 * back to it. The outcome is not stored but read from the aircraft and its tracker at each call,
 * whereas the result is a stored value. The score is owned here and is told before it is dropped.
 */
#include "Source/Flight/RunningFlight.h"

#include "Source/Aircrafts/Tracking/FlightTracker.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Data/WeatherProfile.h"
#include "Source/Environment/Calendar.h"
#include "Source/Environment/WindSim.h"

namespace Source::Flight {

RunningFlight::RunningFlight(FlightKind flightKind) : kind(flightKind) {}

RunningFlight::~RunningFlight() {
    // Deleting the score alone would not call `OnDestroy`, so it is called while the object still
    // exists.
    if (score != nullptr) {
        score->OnDestroy();
    }
}

void RunningFlight::SetRoute(::Engine::Ref<Data::RouteData> flown, std::shared_ptr<Data::RouteDirection> way) {
    route = std::move(flown);
    direction = std::move(way);
}

void RunningFlight::SetAircraft(::Engine::Ref<Aircrafts::VehicleController> pawn) {
    aircraft = std::move(pawn);
    // An empty pawn just clears the reference; there is no aircraft to hand the flight to.
    if (aircraft) {
        aircraft->SetFlight(::Engine::Ref<Aircrafts::IAircraftFlight>(*this));
    }
}

::Engine::Ref<Environment::WindSim> RunningFlight::WindSim() const {
    return windSim;
}

void RunningFlight::SetWindSim(::Engine::Ref<Environment::WindSim> sim) {
    windSim = std::move(sim);
}

void RunningFlight::SetLevelBounds(std::optional<::Engine::Bounds> inner, std::optional<::Engine::Bounds> outer) {
    levelBounds = inner;
    absoluteLevelBounds = outer;
}

void RunningFlight::SetAirportTiles(std::vector<TerrainTile> departure, std::vector<TerrainTile> arrival) {
    departureTiles = std::move(departure);
    arrivalTiles = std::move(arrival);
}

void RunningFlight::SetScore(std::unique_ptr<FlightQuality> quality) {
    // The old score must be told before the assignment below deletes it. Passing null leaves the
    // flight without a score.
    if (score != nullptr) {
        score->OnDestroy();
    }
    score = std::move(quality);
}

const Aircrafts::ITransportScoreReadout* RunningFlight::TransportScore() const {
    // Gives null both when there is no score and when the score does not offer this readout.
    return dynamic_cast<const Aircrafts::ITransportScoreReadout*>(score.get());
}

const Aircrafts::ICollectionScoreReadout* RunningFlight::CollectionScore() const {
    return dynamic_cast<const Aircrafts::ICollectionScoreReadout*>(score.get());
}

FlightOutcome RunningFlight::Outcome() const {
    FlightOutcome outcome;
    // The defaults describe an aircraft standing on the ground: grounded, with no distance and no
    // crash.
    if (!aircraft) {
        return outcome;
    }
    outcome.grounded = aircraft->IsGrounded();
    outcome.crashed = aircraft->HasCrashed();
    if (const auto& tracker = aircraft->FlightTracker()) {
        outcome.travelledDistance = tracker->TravelledDistance();
        outcome.tookOff = tracker->HasTakenOff();
        outcome.reachedDestination = tracker->HasReachedDestinationAirport();
        outcome.waterLanded = tracker->HasWaterLanded();
        // A crash known to either the aircraft or its tracker counts.
        outcome.crashed = outcome.crashed || tracker->HasCrashed();
        outcome.usedLandingAutopilot = tracker->UsedLap();
    }
    return outcome;
}

bool RunningFlight::AircraftShouldUseLights() const {
    return !Environment::Calendar::Shared().IsDayTime() ||
           (weather.profile != nullptr && weather.profile->LowVisibility());
}

void RunningFlight::MarkCashDoubled() {
    // Before a result is set there is nothing to mark, and the call has no effect.
    if (result) {
        result->cashDoubled = true;
    }
}

} // namespace Source::Flight
