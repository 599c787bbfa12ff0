#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Source/Ui/UiState.h"

#include <cstdint>

namespace Source::Ui::MainMenu {

/// Offered once the airline is first named: play the tutorial flight, or skip to the map. Play stays
/// non-interactable while the game has no tutorial flight to load.
class TutorialSuggestionState : public UiState {
public:
    Engine::Ref<Engine::Button> playTutorialButton;
    Engine::Ref<Engine::Button> skipTutorialButton;

    void LateBeginPlay() override;
    void OnDestroyed() override;

    void OnPlayTutorial();
    void OnSkipTutorial();

    /// Whether the scene "Tutorial" can be loaded and its runner's template is registered.
    static bool TutorialAvailable();

private:
    std::uint64_t playListener = 0;
    std::uint64_t skipListener = 0;
};

} // namespace Source::Ui::MainMenu
