#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/TimeSpan.h"
#include "Ovreline/Core/Subsystems/WorldSubsystem.h"
#include "Source/Saves/Data/ISaveData.h"

#include <cstdint>
#include <memory>

namespace Source::Crates {

/// The stock of free crates: one more per generation period on the device's local clock, up to a maximum; a new
/// player starts full. A period runs only while the stock is below the maximum, and the part of a period beyond
/// the whole ones is dropped when crates are generated. The stock and its date are copied into the save-data view
/// at every change; the callers that take a crate write the file. Main thread only.
class CrateSubsystem : public Ovreline::Core::Subsystems::WorldSubsystem {
public:
    /// Authored (Content/Data/CrateSubsystem.json).
    std::int32_t freeCrateGenerationTimeInHours = 4;
    std::int32_t maxFreeCrateAmount = 3;

    /// "freeCrateGenerationTimeInHours" (1 or more) and "maxFreeCrateAmount" (0 or more), besides the tick.
    void Read(const Engine::JsonReader& fields) override;

    std::int32_t GenerationTimeInHours() const { return freeCrateGenerationTimeInHours; }
    std::int32_t MaxFreeCrateAmount() const { return maxFreeCrateAmount; }
    std::int32_t CurrentFreeCrateAmount() const { return currentFreeCrateAmount; }
    /// As measured at the last check; negative for one check after crates were generated late.
    Engine::TimeSpan TimeLeftUntilGeneration() const { return timeLeftUntilGeneration; }
    Engine::DateTime LastDateOfFreeCrateGeneration() const { return lastDateOfFreeCrateGeneration; }
    /// A free crate can be taken.
    bool IsAdAvailable() const { return currentFreeCrateAmount > 0; }
    /// The period is running.
    bool AvailableForGeneration() const { return currentFreeCrateAmount < maxFreeCrateAmount; }

    /// Finds the world's save system and starts on its view; without one the subsystem stays idle, with a warning.
    void LateBeginPlay() override;
    /// Loads the stock from `view` (full for a first-time player), copies it back and checks once. Tests call it
    /// in place of LateBeginPlay.
    void Start(std::shared_ptr<Saves::Data::ISaveData> view, bool firstTimePlayer);
    /// A check once started.
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    /// Generates the crates due since the last generation, up to the maximum, and updates the time left.
    void TryGenerate();

    /// Takes one crate: false, with a warning and nothing changed, when there is none. Taking from a full stock
    /// starts the period.
    bool ClaimFreeCrate();
    /// Moves the date the period counts from; stored with the next change.
    void SetGenerationTimer(Engine::DateTime dateTime) { lastDateOfFreeCrateGeneration = dateTime; }

    /// Copies the stock into the view a last time.
    void OnDestroyed() override;

private:
    void Generate(std::int32_t amount);
    void SaveData();

    std::shared_ptr<Saves::Data::ISaveData> saveData;
    Engine::DateTime lastDateOfFreeCrateGeneration;
    std::int32_t currentFreeCrateAmount = 0;
    Engine::TimeSpan timeLeftUntilGeneration;
};

} // namespace Source::Crates
