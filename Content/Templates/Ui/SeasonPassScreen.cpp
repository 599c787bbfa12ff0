#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"

namespace Content::Templates::Ui {

Engine::Ref<Source::Ui::UiState> BuildSeasonPassState(Engine::SceneObject& parent) {
    return BuildTitledState(parent, "SeasonPassState", "SEASON PASS");
}

} // namespace Content::Templates::Ui
