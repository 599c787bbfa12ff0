#pragma once

#include "Source/Environment/TimeOfDay.h"

#include <cstdint>

namespace Source::Environment {

/// The flight calendar: a day number and whether it is day or night. No clock: it turns once per finished flight
/// (a day flight is followed by a night flight, a night flight by the next day). The game mode keeps the current
/// one and rebuilds it from the save at every scene start.
class Calendar {
public:
    /// Day 1, by day.
    Calendar() = default;

    /// The flight calendar, one for the whole process: the game mode's begin-play replaces it with the saved one,
    /// and the scene parts that follow the day read it here.
    static Calendar& Shared();

    std::int32_t Day() const { return day; }
    void SetDay(std::int32_t value) { day = value; }
    bool IsDayTime() const { return isDayTime; }
    void SetIsDayTime(bool value) { isDayTime = value; }
    bool IsNightTime() const { return !isDayTime; }
    Environment::TimeOfDay TimeOfDay() const {
        return isDayTime ? Environment::TimeOfDay::Day : Environment::TimeOfDay::Night;
    }

    void ToFirstDay() { Set(1, true); }
    void Set(const Calendar& other) { Set(other.day, other.isDayTime); }
    void Set(std::int32_t newDay, bool dayTime) {
        day = newDay;
        isDayTime = dayTime;
    }
    /// Day turns to night on the same day; night turns to the next day, which is reported to analytics. In the
    /// tutorial the calendar only ever turns to night. The last day number there is stays the last.
    void CycleTimeOfDay(bool inTutorial);

    bool operator==(const Calendar&) const = default;

private:
    std::int32_t day = 1;
    bool isDayTime = true;
};

} // namespace Source::Environment
