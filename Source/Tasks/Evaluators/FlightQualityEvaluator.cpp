/*
 * Compares the flight's whole-number score with a target at evaluation, while the kind of game
 * mode is checked once in BeginPlay and kept.
 */
#include "Source/Tasks/Evaluators/FlightQualityEvaluator.h"

#include "Engine/Data/JsonReader.h"
#include "Source/Flight/FlightQuality.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/System/LandingChallengeGameMode.h"
#include "Source/Tasks/DailyTasksDescriptor.h"

namespace Source::Tasks {

void FlightQualityEvaluator::Read(const Engine::JsonReader& fields) {
    DailyTaskEvaluator::Read(fields);
    fields.Read("transportTargetQuality", transportTargetQuality);
    fields.Read("forLandingChallenge", forLandingChallenge);
}

void FlightQualityEvaluator::BeginPlay(Engine::Ref<Ovreline::Core::World> newWorld) {
    DailyTaskEvaluator::BeginPlay(std::move(newWorld));
    // Read must have run before this. Without forLandingChallenge any mode passes; with it, a null
    // mode casts to null and fails.
    gameModeMatches = !forLandingChallenge || dynamic_cast<System::LandingChallengeGameMode*>(FlightMode()) != nullptr;
}

bool FlightQualityEvaluator::Evaluate(DailyTasksDescriptor& descriptor) {
    const auto* mode = FlightMode();
    const auto* score = mode ? mode->FlightQuality() : nullptr;
    // A missing score fails the task, and an equal one passes: 80 meets a target of 80.
    return ConditionsMatch(gameModeMatches && score != nullptr && score->QualityInt() >= transportTargetQuality,
                           descriptor);
}

} // namespace Source::Tasks
