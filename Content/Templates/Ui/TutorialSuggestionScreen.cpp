#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"

namespace Content::Templates::Ui {

Engine::Ref<Source::Ui::UiState> BuildTutorialSuggestionState(Engine::SceneObject& parent) {
    return BuildTitledState(parent, "TutorialSuggestionState", "TUTORIAL");
}

} // namespace Content::Templates::Ui
