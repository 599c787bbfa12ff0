/*
 * Builds the menu state that offers the tutorial: a titled state, a first-run panel inside it,
 * then a message and two buttons on that panel. Both buttons are stored in the state's fields; no
 * click handler is attached here.
 */
#include "Content/Templates/Ui/FirstRunWidgets.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"

namespace Content::Templates::Ui {

using Engine::ButtonStyle;

Engine::Ref<Source::Ui::MainMenu::TutorialSuggestionState> BuildTutorialSuggestionState(Engine::SceneObject& parent) {
    auto state =
        BuildTitledState<Source::Ui::MainMenu::TutorialSuggestionState>(parent, "TutorialSuggestionState", "TUTORIAL");
    auto panel = BuildFirstRunPanel(state->GetSceneObject());
    Engine::SceneObject& area = panel->GetSceneObject();
    BuildFirstRunMessage(area, "Message", "TUTORIAL SUGGESTION MESSAGE", 220);
    state->playTutorialButton =
        BuildFirstRunButton(area, "PlayTutorialButton", "PLAY TUTORIAL", ButtonStyle::Primary, {-220, 40}, 420);
    // Mirrors the play button: same height and last argument, opposite x.
    state->skipTutorialButton =
        BuildFirstRunButton(area, "SkipTutorialButton", "SKIP TUTORIAL", ButtonStyle::Neutral, {220, 40}, 420);
    return state;
}

} // namespace Content::Templates::Ui
