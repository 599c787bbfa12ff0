#pragma once

#include "Ovreline/Core/GameMode.h"
#include "Source/Environment/Calendar.h"

namespace Source::System {

/// The base of every game mode of the game.
class BaseGameMode : public Ovreline::Core::GameMode {
public:
    /// The flight calendar, one for the whole process; every scene start replaces it with the saved one.
    static Environment::Calendar& FlightCalendar() { return flightCalendar; }
    static void SetFlightCalendar(const Environment::Calendar& calendar) { flightCalendar = calendar; }

private:
    static inline Environment::Calendar flightCalendar;
};

} // namespace Source::System
