#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Data/Nbt/NbtCompound.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace Source::Saves::Data {

/// An aircraft's saved state: what the save keeps of it between runs. The save-data view and the aircraft definition
/// share one status object; the view files it under the aircraft's id. Dates are held packed (DateTime::ToBinary).
class AircraftSaveStatus {
public:
    float currentFuel = std::numeric_limits<float>::infinity(); ///< litres; infinity reads as a full tank
    bool engineFail = false;
    bool gearFail = false;
    bool flapsFail = false;
    std::int64_t dateOfCrash = 0;          ///< packed; 0 is the zero date (no crash to repair)
    std::int64_t dateOfLastTestFlight = 0; ///< packed; 0 = never test-flown
    bool isUnlocked = false;
    std::int32_t currentLevel = 0; ///< 0 while locked, 1 after unlocking
    std::int32_t ownedParts = 0;
    bool hasBlueprint = false; ///< kept and saved; no rule reads it
    std::string name;          ///< the save compound's name (the aircraft's vehicle name)

    Engine::DateTime DateOfCrash() const { return Engine::DateTime::FromBinary(dateOfCrash); }
    void SetDateOfCrash(Engine::DateTime date) { dateOfCrash = date.ToBinary(); }
    Engine::DateTime DateOfLastTestFlight() const { return Engine::DateTime::FromBinary(dateOfLastTestFlight); }
    void SetDateOfLastTestFlight(Engine::DateTime date) { dateOfLastTestFlight = date.ToBinary(); }

    /// A new compound named `name`: "currentFuel", "currentLevel", "ownedParts", "dateOfCrash",
    /// "dateOfLastTestFlight", then the five flags as ints 1 or 0. Engine::NbtError when `name` is empty (a
    /// compound child must be named).
    std::shared_ptr<Engine::NbtCompound> GetSaveData() const;
    /// Reads a compound written by GetSaveData; "dateOfLastTestFlight" may be missing (never test-flown). A missing
    /// tag, a tag of another kind or a date that names no day throws Engine::NbtError naming the aircraft and the
    /// tag, and leaves this status unchanged.
    void SetSaveData(const Engine::NbtCompound& compound);
};

} // namespace Source::Saves::Data
