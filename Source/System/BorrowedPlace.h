#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Data/MapData.h"
#include "Source/Data/MapManager.h"
#include "Source/Environment/Calendar.h"

#include <functional>

namespace Source::System {

/// Where a flight on a fixed map puts the player for the time of its scene: the player's own map, city and
/// calendar are kept aside while the flight runs on the borrowed ones (the map's starting city, day 1 by day). The
/// save only ever sees the player's own.
class BorrowedPlace {
public:
    /// Keeps the player's active map, city and calendar, then makes `map` active at its starting city on the first
    /// day by day. Nothing happens without a map.
    void Borrow(Data::MapManager& maps, Environment::Calendar& calendar, const Engine::Ref<Data::MapData>& map);
    bool IsBorrowed() const { return borrowed; }

    /// The player's own map (as the active map, so that its route progress is the one stored), city and calendar put
    /// back, `store` run, then the flight's put back again, as a pause in the middle of the flight needs them; also
    /// when `store` throws. Before Borrow, only `store`.
    void WithPlayersOwn(Data::MapManager& maps, Environment::Calendar& calendar, const std::function<void()>& store);

    const Engine::Ref<Data::MapData>& PlayersMap() const { return playersMap; }
    const Engine::Ref<Data::CityData>& PlayersCity() const { return playersCity; }
    const Environment::Calendar& PlayersCalendar() const { return playersCalendar; }

private:
    Environment::Calendar playersCalendar;
    Engine::Ref<Data::MapData> playersMap;
    Engine::Ref<Data::CityData> playersCity;
    bool borrowed = false;
};

} // namespace Source::System
