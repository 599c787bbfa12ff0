/*
 * Keeps the scene's tutorials in a sorted list, starts the next one due and carries their
 * completion to and from the save. BeginPlay fills the list, so until then every query answers
 * false and restoring matches nothing. LateBeginPlay looks up the game mode, which StoreSaveData
 * needs before it writes.
 */
#include "Source/Tutorial/TutorialSubsystem.h"

#include "Engine/Scene/SceneManager.h"
#include "Ovreline/Core/World.h"
#include "Source/System/MainMenuGameMode.h"

#include <algorithm>

namespace Source::Tutorial {

bool TutorialSubsystem::HasActiveTutorial() const {
    return std::any_of(tutorials.begin(), tutorials.end(),
                       [](const Engine::Ref<Tutorial>& tutorial) { return tutorial && tutorial->IsInProgress(); });
}

bool TutorialSubsystem::IsTutorialAvailable() const {
    return std::any_of(tutorials.begin(), tutorials.end(),
                       [](const Engine::Ref<Tutorial>& tutorial) { return tutorial && !tutorial->IsCompleted(); });
}

bool TutorialSubsystem::TriggerTutorials() {
    const auto next = std::find_if(tutorials.begin(), tutorials.end(), [](const Engine::Ref<Tutorial>& tutorial) {
        return tutorial && !tutorial->IsCompleted();
    });
    // The end test comes first, so the iterator is not dereferenced when all are completed. With
    // the first completed, the second unable to trigger and the third ready, this returns false.
    if (next == tutorials.end() || !(*next)->CanTrigger()) {
        return false;
    }
    (*next)->Init();
    return true;
}

// Only sets the flag: a tutorial missing from the saved list keeps the state it has.
void TutorialSubsystem::RestoreSaveData(const Saves::Data::ISaveData& saveData) {
    for (const auto& id : saveData.CompletedTutorials()) {
        const auto found =
            std::find_if(tutorials.begin(), tutorials.end(), [&id](const Engine::Ref<Tutorial>& tutorial) {
                return tutorial && tutorial->TutorialId() == id;
            });
        if (found != tutorials.end()) {
            (*found)->SetCompleted(true);
        }
    }
}

void TutorialSubsystem::StoreSaveData(Saves::Data::ISaveData& saveData) {
    // The main menu stores while its game mode is destroyed, after the world let go of it: what counts is that the
    // menu's mode was there, not that it still lives.
    if (!gameMode.IsReachable()) {
        return;
    }
    // Built from the tutorials held here, so a restored id that matched none of them is not in the
    // new list.
    std::vector<std::string> completed;
    for (const auto& entry : tutorials) {
        const Tutorial* tutorial = entry.TryGet();
        if (tutorial != nullptr && tutorial->IsCompleted()) {
            completed.push_back(tutorial->TutorialId());
        }
    }
    saveData.SetCompletedTutorials(completed);
}

void TutorialSubsystem::BeginPlay() {
    WorldSubsystem::BeginPlay();
    tutorials = Engine::SceneManager::FindObjectsOfType<Tutorial>();
    // Stable, so equal orders keep the sequence they were found in: orders 2, 1, 1 become both
    // ones as found, then 2.
    std::stable_sort(
        tutorials.begin(), tutorials.end(),
        [](const Engine::Ref<Tutorial>& a, const Engine::Ref<Tutorial>& b) { return a->Order() < b->Order(); });
}

void TutorialSubsystem::LateBeginPlay() {
    WorldSubsystem::LateBeginPlay();
    const auto world = GetWorld();
    const auto mode = world ? world->GetGameMode() : Engine::Ref<Ovreline::Core::GameMode>();
    gameMode = mode ? mode.Cast<System::MainMenuGameMode>() : Engine::Ref<System::MainMenuGameMode>();
}

} // namespace Source::Tutorial
