/*
 * Turns one route's progress into an NBT compound and back, tag by tag, so one damaged tag costs
 * only its own value. GetSaveData and SetSaveData must agree on each key and tag kind, since a
 * mismatch reads as damage. Each read passes through one helper that logs a warning and falls back
 * to the value of a default-constructed status. The date is tested a second time, because a long
 * of the right kind can still encode no date.
 */
#include "Source/Data/RouteSaveStatus.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Nbt/NbtError.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Source::Data {

namespace {

/// The tag's value, or `fresh` with a warning when it is missing or of another kind.
template <class T>
typename T::ValueType ReadOrFresh(const Engine::NbtCompound& compound, std::string_view key,
                                  typename T::ValueType fresh) {
    std::string problem;
    try {
        if (auto value = compound.GetValue<T>(key)) {
            return *value;
        }
        problem = "has no tag";
    } catch (const Engine::NbtError& error) {
        problem = fmt::format("has a tag of another kind ({})", error.what());
    }
    // An absent tag and a tag of another kind both end up here, told apart by the wording in
    // `problem`.
    Engine::Log::Warning(fmt::format("route '{}': the saved progress {} '{}'; it reads as a fresh route's ({})",
                                     compound.Name(), problem, key, fresh));
    return fresh;
}

// Flags are stored as ints and only exactly 1 is true: a stored 2 reads as false without a
// warning, a missing tag as false with one.
bool ReadFlag(const Engine::NbtCompound& compound, std::string_view key) {
    return ReadOrFresh<Engine::NbtInt>(compound, key, 0) == 1;
}

} // namespace

// Overwrites the former best without comparing, so the caller decides whether the new result is
// better.
void RouteSaveStatus::UpdatePb(float quality, std::int32_t stars) {
    personalBestQuality = quality;
    bestAwardedStars = stars;
    dateOfPb = Engine::DateTime::Now().ToBinary();
}

std::shared_ptr<Engine::NbtCompound> RouteSaveStatus::GetSaveData() const {
    auto compound = std::make_shared<Engine::NbtCompound>();
    compound->SetFloat("personalBestQuality", personalBestQuality);
    compound->SetInt("bestAwardedStars", bestAwardedStars);
    compound->SetLong("dateOfPb", dateOfPb);
    compound->SetInt("routeSeen", routeSeen ? 1 : 0);
    compound->SetInt("unlockShown", unlockShown ? 1 : 0);
    return compound;
}

void RouteSaveStatus::SetSaveData(const Engine::NbtCompound& compound) {
    // Its member initializers supply the fallbacks, which keeps the defaults in one place.
    const RouteSaveStatus fresh;
    personalBestQuality = ReadOrFresh<Engine::NbtFloat>(compound, "personalBestQuality", fresh.personalBestQuality);
    bestAwardedStars = ReadOrFresh<Engine::NbtInt>(compound, "bestAwardedStars", fresh.bestAwardedStars);
    dateOfPb = ReadOrFresh<Engine::NbtLong>(compound, "dateOfPb", fresh.dateOfPb);
    // The decoded date is dropped; the call is made only to learn whether it throws.
    try {
        (void)Engine::DateTime::FromBinary(dateOfPb);
    } catch (const Engine::EngineError&) {
        Engine::Log::Warning(fmt::format(
            "route '{}': the saved 'dateOfPb' {} names no date; it reads as a fresh route's (no personal best)",
            compound.Name(), dateOfPb));
        dateOfPb = fresh.dateOfPb;
    }
    routeSeen = ReadFlag(compound, "routeSeen");
    unlockShown = ReadFlag(compound, "unlockShown");
}

} // namespace Source::Data
