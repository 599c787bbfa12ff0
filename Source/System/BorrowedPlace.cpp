#include "Source/System/BorrowedPlace.h"

namespace Source::System {

void BorrowedPlace::Borrow(Data::MapManager& maps, Environment::Calendar& calendar,
                           const Engine::Ref<Data::MapData>& map) {
    if (!map) {
        return;
    }
    playersCalendar = calendar;
    calendar.ToFirstDay();
    playersMap = maps.ActiveMap();
    playersCity = maps.ActiveCity();
    maps.SetActiveMap(map);
    maps.SetActiveCity(map->StartingCity());
    borrowed = true;
}

void BorrowedPlace::WithPlayersOwn(Data::MapManager& maps, Environment::Calendar& calendar,
                                   const std::function<void()>& store) {
    if (!borrowed) {
        store();
        return;
    }
    const Engine::Ref<Data::MapData> flightMap = maps.ActiveMap();
    const Engine::Ref<Data::CityData> flightCity = maps.ActiveCity();
    const Environment::Calendar flightCalendar = calendar;
    // The route progress stored is the active map's: the player's own map has to be the active one, or the
    // borrowed map's unrestored progress would be written over what the player earned there.
    maps.SetActiveMap(playersMap);
    maps.SetActiveCity(playersCity);
    calendar = playersCalendar;
    struct PutBack {
        Data::MapManager& maps;
        Environment::Calendar& calendar;
        const Engine::Ref<Data::MapData>& map;
        const Engine::Ref<Data::CityData>& city;
        const Environment::Calendar& flight;
        ~PutBack() {
            maps.SetActiveMap(map);
            maps.SetActiveCity(city);
            calendar = flight;
        }
    } putBack{maps, calendar, flightMap, flightCity, flightCalendar};
    store();
}

} // namespace Source::System
