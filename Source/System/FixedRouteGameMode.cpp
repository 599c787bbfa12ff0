/*
 * Flies a mission on one fixed map while the player's own map, city and calendar are kept aside.
 * LateBeginPlay borrows the place and selects the route before the base sets up the flight, and
 * SaveAndPersists lends the player's state back for the length of the base's save. The end goes
 * from leaving the aircraft straight to the briefing.
 */
#include "Source/System/FixedRouteGameMode.h"

#include "Engine/Core/Log.h"
#include "Engine/Localisation/TranslationService.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/BodyDamageModule.h"
#include "Source/Aircrafts/FuelSystem.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/System/FreeFlightFuelConsumption.h"

namespace Source::System {

void FixedRouteGameMode::BeginPlay() {
    TransporterGameMode::BeginPlay();
    // Set after the base call, so this score stands even if the base sets one of its own.
    SetFlightQuality(std::make_unique<FreeFlightFuelConsumption>());
}

void FixedRouteGameMode::LateBeginPlay() {
    BeforeBorrowing();
    if (const auto& maps = MapManager()) {
        // The manager's own copy of the map, whose routes the flight selects.
        Engine::Ref<Data::MapData> map = FixedMap();
        if (map) {
            // A map id the manager does not know keeps the template's own map in use.
            if (auto managed = maps->GetMap(map->MapId())) {
                map = managed;
            }
        } else {
            Engine::Log::Error(GetName() + " has no map to fly; its template sets one");
        }
        place.Borrow(*maps, FlightCalendar(), map);
        if (map && map->RouteCollection() != nullptr) {
            // None there leaves no route selected, and the route flight goes back to the menu.
            maps->SetSelectedRoute(map->RouteCollection()->GetFirstRouteWithCity(maps->ActiveCity()));
        }
    }
    // Runs after the selection above, because FlightGameModeBase::LateBeginPlay copies the
    // manager's selected route and direction into the running flight.
    TransporterGameMode::LateBeginPlay();
    AfterSetUp();
}

void FixedRouteGameMode::SaveAndPersists() {
    // LateBeginPlay borrows only through a map manager, so without one there is nothing to put
    // back.
    if (MapManager() == nullptr) {
        TransporterGameMode::SaveAndPersists();
        return;
    }
    place.WithPlayersOwn(*MapManager(), FlightCalendar(), [this] { TransporterGameMode::SaveAndPersists(); });
}

void FixedRouteGameMode::DecideWeather() {
    SetWeatherInfo({FixedWeather(), Data::WindDirection::Left});
}

void FixedRouteGameMode::ShowPreFlightPanel() {
    ShowPreFlightCard(Engine::TranslationService::Instance().GetTranslation(CardTitle()), AfterCard());
}

void FixedRouteGameMode::ReadAircraftDataStatus() {
    const auto aircraft = ActiveAircraft();
    if (!aircraft || !aircraft->Bcm()) {
        return;
    }
    if (const auto fuel = aircraft->Bcm()->GetFuelSystem()) {
        fuel->Refill();
    }
    if (const auto damage = aircraft->Bcm()->GetDamage()) {
        damage->RepairEverything();
        damage->MakeComponentsIndestructible();
        damage->DisableRandomFailures();
    }
}

void FixedRouteGameMode::OnExitAircraft() {
    // No sound, calendar turn, daily tasks, move, pay or counts: the briefing only.
    ShowBriefing(LeaveAircraft());
}

} // namespace Source::System
