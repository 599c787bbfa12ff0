#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Subsystems/WorldSubsystem.h"
#include "Source/Tutorial/ITutorialSubsystem.h"
#include "Source/Tutorial/Tutorial.h"

#include <vector>

namespace Source::System {
class MainMenuGameMode;
}

namespace Source::Tutorial {

/// The menu tutorials of the scene, in their order: only the first one not completed is ever tried, so one whose
/// condition never holds keeps the later ones waiting. Which are completed is stored in the main menu only; other
/// scenes leave the saved list as it was.
class TutorialSubsystem : public Ovreline::Core::Subsystems::WorldSubsystem, public ITutorialSubsystem {
public:
    bool HasActiveTutorial() const override;
    /// Some tutorial is not completed.
    bool IsTutorialAvailable() const;
    /// Starts the first tutorial not completed when it can trigger; whether one started.
    bool TriggerTutorials();

    /// Unknown ids are skipped.
    void RestoreSaveData(const Saves::Data::ISaveData& saveData) override;
    void StoreSaveData(Saves::Data::ISaveData& saveData) override;

    /// Collects the scene's active tutorials, ordered.
    void BeginPlay() override;
    void LateBeginPlay() override;

    const std::vector<Engine::Ref<Tutorial>>& Tutorials() const { return tutorials; }

private:
    Engine::Ref<System::MainMenuGameMode> gameMode;
    std::vector<Engine::Ref<Tutorial>> tutorials;
};

} // namespace Source::Tutorial
