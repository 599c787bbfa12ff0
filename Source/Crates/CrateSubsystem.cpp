/*
 * Keeps a stock of free crates that refills with the clock. Start loads stock and date from the
 * save view, then each tick compares the time since that date with the period and adds the crates
 * due, up to the maximum. Generating and claiming both change the members first, copy them into
 * the view and then raise their event, so listeners find the new stock in both places. Until Start
 * has supplied a view, ticks generate nothing and SaveData returns at once.
 */
#include "Source/Crates/CrateSubsystem.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"
#include "Ovreline/Core/World.h"
#include "Source/Crates/FreeCrateEvents.h"
#include "Source/Saves/SaveSystem.h"

#include <algorithm>
#include <fmt/format.h>

namespace Source::Crates {

void CrateSubsystem::Read(const Engine::JsonReader& fields) {
    WorldSubsystem::Read(fields);
    static const Engine::AuthoredFields<CrateSubsystem> declared{
        Engine::Field("freeCrateGenerationTimeInHours", &CrateSubsystem::freeCrateGenerationTimeInHours,
                      {.required = true, .unit = "h", .min = 1}),
        Engine::Field("maxFreeCrateAmount", &CrateSubsystem::maxFreeCrateAmount, {.required = true, .min = 0}),
    };
    declared.Read(fields, *this);
}

void CrateSubsystem::LateBeginPlay() {
    WorldSubsystem::LateBeginPlay();
    const Engine::Ref<Ovreline::Core::World> world = GetWorld();
    const Engine::Ref<Saves::SaveSystem> saves = world ? world->GetSubsystem<Saves::SaveSystem>() : nullptr;
    if (!saves || saves->SaveData() == nullptr) {
        Engine::Log::Warning("CrateSubsystem found no loaded save system in its world; free crates stay idle");
        return;
    }
    Start(saves->SaveData(), saves->IsFirstTimePlayer());
}

void CrateSubsystem::Start(std::shared_ptr<Saves::Data::ISaveData> view, bool firstTimePlayer) {
    saveData = std::move(view);
    // A negative saved stock is raised to 0. One above the maximum is kept, and no crates are
    // generated until claims bring it below.
    currentFreeCrateAmount = firstTimePlayer ? maxFreeCrateAmount : std::max(saveData->AvailableFreeCrates(), 0);
    try {
        lastDateOfFreeCrateGeneration = saveData->DateOfFreeCrateGeneration();
    } catch (const Engine::EngineError& error) {
        Engine::Log::Warning(
            fmt::format("the save's free-crate date is no date ({}); the period starts now", error.what()));
        lastDateOfFreeCrateGeneration = Engine::DateTime::Now();
    }
    // A new player's full stock, or a date read as now, is already a change the view should hold.
    SaveData();
    TryGenerate();
}

void CrateSubsystem::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    WorldSubsystem::ProcessTick(deltaTime, tickGroup);
    if (saveData != nullptr) {
        TryGenerate();
    }
}

// With a period of 4 hours, a maximum of 3 and 1 in stock, 9 hours elapsed make 2 due with room
// for 2, so both are added and the ninth hour is lost. At a full stock the method returns early
// and the time left keeps its last value.
void CrateSubsystem::TryGenerate() {
    const Engine::TimeSpan elapsed = Engine::DateTime::Now() - lastDateOfFreeCrateGeneration;
    const Engine::TimeSpan period(std::int64_t{freeCrateGenerationTimeInHours} * Engine::TimeSpan::TicksPerHour);
    if (currentFreeCrateAmount >= maxFreeCrateAmount) {
        return;
    }
    // 64-bit periods: a date from the first day of the calendar is billions of short periods away.
    const std::int64_t due = elapsed.Ticks() / period.Ticks();
    const std::int64_t room = std::int64_t{maxFreeCrateAmount} - currentFreeCrateAmount;
    // The early return above guarantees room of at least 1, so the clamp bounds are in order. A
    // clock set back makes the elapsed time negative, and the lower bound then keeps the stock
    // from shrinking.
    const auto added = static_cast<std::int32_t>(std::clamp<std::int64_t>(due, 0, room));
    if (added > 0) {
        Generate(added);
    }
    timeLeftUntilGeneration = period - elapsed;
}

void CrateSubsystem::Generate(std::int32_t amount) {
    lastDateOfFreeCrateGeneration = Engine::DateTime::Now();
    currentFreeCrateAmount += amount;
    SaveData();
    FreeCrateAvailableEvent().Call();
}

bool CrateSubsystem::ClaimFreeCrate() {
    if (currentFreeCrateAmount <= 0) {
        Engine::Log::Warning("a free crate was asked for with none in stock; nothing was taken");
        return false;
    }
    // The date is not moved while the stock is full and may be days old. Without this restart the
    // next check would count those days and refill the crate at once.
    if (currentFreeCrateAmount >= maxFreeCrateAmount) {
        lastDateOfFreeCrateGeneration = Engine::DateTime::Now();
    }
    --currentFreeCrateAmount;
    SaveData();
    FreeCrateClaimedEvent().Call();
    return true;
}

// Updates only the view, not the file. The null check matters because OnDestroyed calls this even
// when Start never ran.
void CrateSubsystem::SaveData() {
    if (saveData == nullptr) {
        return;
    }
    saveData->SetAvailableFreeCrates(currentFreeCrateAmount);
    saveData->SetDateOfFreeCrateGeneration(lastDateOfFreeCrateGeneration);
}

void CrateSubsystem::OnDestroyed() {
    WorldSubsystem::OnDestroyed();
    SaveData();
}

} // namespace Source::Crates
