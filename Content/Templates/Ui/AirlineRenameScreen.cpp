#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"

namespace Content::Templates::Ui {

Engine::Ref<Source::Ui::UiState> BuildAirlineRenameState(Engine::SceneObject& parent) {
    return BuildTitledState(parent, "AirlineRenameState", "AIRLINE NAME");
}

} // namespace Content::Templates::Ui
