/*
 * Turns an aircraft's progress into a named NBT compound and back. GetSaveData and SetSaveData
 * must agree on each tag's name and kind, because the loader's Required helper throws on a tag it
 * cannot get as the expected type. A field added to one of them needs its counterpart in the
 * other.
 */
#include "Source/Data/AircraftSaveStatus.h"

#include "Engine/Data/Nbt/NbtError.h"

#include <fmt/format.h>

namespace Source::Data {

namespace {

template <class T>
typename T::ValueType Required(const Engine::NbtCompound& compound, std::string_view key) {
    // The optional keeps a stored 0 apart from an absent tag: a saved currentLevel of 0 loads, a
    // missing one throws.
    std::optional<typename T::ValueType> value = compound.GetValue<T>(key);
    if (!value) {
        throw Engine::NbtError(fmt::format("The saved aircraft {} has no tag '{}'", compound.Describe(), key));
    }
    return *value;
}

bool RequiredFlag(const Engine::NbtCompound& compound, std::string_view key) {
    return Required<Engine::NbtInt>(compound, key) == 1;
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
    // Flags must be written as exactly 1, since RequiredFlag compares with 1 and would load a 2 as
    // false.
    compound->SetInt("engineFail", engineFail ? 1 : 0);
    compound->SetInt("gearFail", gearFail ? 1 : 0);
    compound->SetInt("flapsFail", flapsFail ? 1 : 0);
    compound->SetInt("isUnlocked", isUnlocked ? 1 : 0);
    compound->SetInt("hasBlueprint", hasBlueprint ? 1 : 0);
    return compound;
}

void AircraftSaveStatus::SetSaveData(const Engine::NbtCompound& compound) {
    currentFuel = Required<Engine::NbtFloat>(compound, "currentFuel");
    currentLevel = Required<Engine::NbtInt>(compound, "currentLevel");
    ownedParts = Required<Engine::NbtInt>(compound, "ownedParts");
    dateOfCrash = Required<Engine::NbtLong>(compound, "dateOfCrash");
    dateOfLastTestFlight = compound.GetLong("dateOfLastTestFlight");
    engineFail = RequiredFlag(compound, "engineFail");
    gearFail = RequiredFlag(compound, "gearFail");
    flapsFail = RequiredFlag(compound, "flapsFail");
    isUnlocked = RequiredFlag(compound, "isUnlocked");
    hasBlueprint = RequiredFlag(compound, "hasBlueprint");
    // Taken last, so a compound that fails on a tag above leaves the old name in place, though
    // fields read before the failure have already changed.
    name = std::string(compound.Name());
}

} // namespace Source::Data
