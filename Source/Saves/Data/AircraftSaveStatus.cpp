/*
 * Converts an aircraft's status to a named compound of tags and back. Writing needs a name, which
 * becomes the compound's own name and returns from there on reading. Reading goes through small
 * helpers that turn missing tags and impossible dates into errors naming the aircraft, and it
 * fills a temporary status that replaces this one only at the end.
 */
#include "Source/Saves/Data/AircraftSaveStatus.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Data/Nbt/NbtError.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Source::Saves::Data {

namespace {

// Fetches a tag that must exist; T is the tag class, such as NbtInt, and its ValueType is what
// comes back.
template <class T>
typename T::ValueType Need(const Engine::NbtCompound& compound, std::string_view key) {
    auto value = compound.GetValue<T>(key);
    if (!value) {
        throw Engine::NbtError(fmt::format("aircraft status '{}' has no tag '{}'", compound.Name(), key));
    }
    return *value;
}

bool NeedFlag(const Engine::NbtCompound& compound, std::string_view key) {
    // Only 1 reads as true; 0, 2 or -1 all give false.
    return Need<Engine::NbtInt>(compound, key) == 1;
}

// The converted date is thrown away: only whether the conversion fails matters. Checking at load
// keeps a bad number from failing later in DateOfCrash or DateOfLastTestFlight.
void CheckDate(const Engine::NbtCompound& compound, std::string_view key, std::int64_t packed) {
    try {
        (void)Engine::DateTime::FromBinary(packed);
    } catch (const Engine::EngineError&) {
        throw Engine::NbtError(
            fmt::format("aircraft status '{}': tag '{}' holds {}, which names no date", compound.Name(), key, packed));
    }
}

} // namespace

std::shared_ptr<Engine::NbtCompound> AircraftSaveStatus::GetSaveData() const {
    if (name.empty()) {
        throw Engine::NbtError("An aircraft status without a name cannot be saved: store it through its aircraft "
                               "first, which names it after the vehicle");
    }
    auto compound = std::make_shared<Engine::NbtCompound>(name);
    compound->SetFloat("currentFuel", currentFuel);
    compound->SetInt("currentLevel", currentLevel);
    compound->SetInt("ownedParts", ownedParts);
    compound->SetLong("dateOfCrash", dateOfCrash);
    compound->SetLong("dateOfLastTestFlight", dateOfLastTestFlight);
    compound->SetInt("engineFail", engineFail ? 1 : 0);
    compound->SetInt("gearFail", gearFail ? 1 : 0);
    compound->SetInt("flapsFail", flapsFail ? 1 : 0);
    compound->SetInt("isUnlocked", isUnlocked ? 1 : 0);
    compound->SetInt("hasBlueprint", hasBlueprint ? 1 : 0);
    return compound;
}

void AircraftSaveStatus::SetSaveData(const Engine::NbtCompound& compound) {
    // Every step below may throw, so the values are gathered here and a failure halfway leaves the
    // old status whole.
    AircraftSaveStatus read;
    read.currentFuel = Need<Engine::NbtFloat>(compound, "currentFuel");
    read.currentLevel = Need<Engine::NbtInt>(compound, "currentLevel");
    read.ownedParts = Need<Engine::NbtInt>(compound, "ownedParts");
    read.dateOfCrash = Need<Engine::NbtLong>(compound, "dateOfCrash");
    // Read without Need because this tag is optional.
    read.dateOfLastTestFlight = compound.GetLong("dateOfLastTestFlight");
    CheckDate(compound, "dateOfCrash", read.dateOfCrash);
    CheckDate(compound, "dateOfLastTestFlight", read.dateOfLastTestFlight);
    read.engineFail = NeedFlag(compound, "engineFail");
    read.gearFail = NeedFlag(compound, "gearFail");
    read.flapsFail = NeedFlag(compound, "flapsFail");
    read.isUnlocked = NeedFlag(compound, "isUnlocked");
    read.hasBlueprint = NeedFlag(compound, "hasBlueprint");
    read.name = std::string(compound.Name());
    *this = std::move(read);
}

} // namespace Source::Saves::Data
