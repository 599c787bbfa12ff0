#pragma once

#include "Source/Data/MapData.h"
#include "Source/Data/WeatherProfile.h"
#include "Source/System/BorrowedPlace.h"
#include "Source/System/TransporterGameMode.h"

#include <functional>
#include <memory>

namespace Source::System {

/// The base of the test flight and the tutorial: a flight on a fixed map, from its starting city on the first route
/// there, in fixed weather, on day 1 by day, with a full and indestructible aircraft. Nothing of the flight is stored:
/// every save puts the player's own map, city and calendar back first (BorrowedPlace), the aircraft data keep their
/// state, and the end pays, counts and moves nothing. The transport's tick stays, scoring the empty score.
class FixedRouteGameMode : public TransporterGameMode {
public:
    void BeginPlay() override;
    /// The player's calendar, map and city kept aside, the flight on the fixed map, then the route flight's set-up.
    void LateBeginPlay() override;
    /// Always with the player's own map, city and calendar.
    void SaveAndPersists() override;

    const BorrowedPlace& Place() const { return place; }

protected:
    /// The map, weather and the pre-flight card's title (a translation term) of the mode's template.
    virtual Engine::Ref<Data::MapData> FixedMap() const = 0;
    virtual std::shared_ptr<Data::WeatherProfile> FixedWeather() const = 0;
    virtual const char* CardTitle() const = 0;
    /// Run once the pre-flight card has gone; none by default.
    virtual std::function<void()> AfterCard() { return {}; }
    /// Before the flight is moved to the fixed map, and once the route flight is set up.
    virtual void BeforeBorrowing() {}
    virtual void AfterSetUp() {}

    void OnExitAircraft() override;
    void DecideWeather() override;
    void ShowPreFlightPanel() override;
    /// Full tank, repaired, indestructible, no random failures; the saved fuel is not read.
    void ReadAircraftDataStatus() override;
    /// Nothing: the aircraft data keep their state.
    void UpdateAircraftDataStatus() override {}

private:
    BorrowedPlace place;
};

} // namespace Source::System
