#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Data/Nbt/NbtCompound.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace Source::Data {

/// An aircraft's saved progress: fuel, failures, level, parts and dates. The save-data view and the aircraft
/// definition share one status object; the view files it under the aircraft's id.
class AircraftSaveStatus {
public:
    float currentFuel = std::numeric_limits<float>::infinity(); ///< litres; infinity reads as a full tank
    bool engineFail = false;
    bool gearFail = false;
    bool flapsFail = false;
    std::int64_t dateOfCrash = 0;          ///< packed date (DateTime::ToBinary); 0 is the zero date
    std::int64_t dateOfLastTestFlight = 0; ///< packed date
    bool isUnlocked = false;
    std::int32_t currentLevel = 0;
    std::int32_t ownedParts = 0;
    bool hasBlueprint = false;
    std::string name; ///< the name of the save compound (the vehicle name); empty until the aircraft is stored

    /// Throws std::invalid_argument when the packed value names no date (saves are outside input).
    Engine::DateTime DateOfCrash() const { return Engine::DateTime::FromBinary(dateOfCrash); }
    void SetDateOfCrash(Engine::DateTime date) { dateOfCrash = date.ToBinary(); }
    Engine::DateTime DateOfLastTestFlight() const { return Engine::DateTime::FromBinary(dateOfLastTestFlight); }
    void SetDateOfLastTestFlight(Engine::DateTime date) { dateOfLastTestFlight = date.ToBinary(); }

    /// A new compound named `name`: float "currentFuel", ints "currentLevel", "ownedParts", longs "dateOfCrash",
    /// "dateOfLastTestFlight", then the flags "engineFail", "gearFail", "flapsFail", "isUnlocked", "hasBlueprint"
    /// as ints 1 or 0. Engine::NbtError when `name` is empty (a compound child must be named).
    std::shared_ptr<Engine::NbtCompound> GetSaveData() const;
    /// Reads every field back and takes the compound's name; "dateOfLastTestFlight" may be missing (0). A flag is
    /// true only when its int is 1. Engine::NbtError, naming the tag, when a required tag is missing or of
    /// another kind.
    void SetSaveData(const Engine::NbtCompound& compound);
};

} // namespace Source::Data
