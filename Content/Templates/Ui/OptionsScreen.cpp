#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"

namespace Content::Templates::Ui {

Engine::Ref<Source::Ui::UiState> BuildOptionsState(Engine::SceneObject& parent) {
    return BuildTitledState(parent, "OptionsState", "OPTIONS");
}

} // namespace Content::Templates::Ui
