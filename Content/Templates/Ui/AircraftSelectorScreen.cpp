#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"

namespace Content::Templates::Ui {

Engine::Ref<Source::Ui::UiState> BuildAircraftSelectorState(Engine::SceneObject& parent) {
    return BuildTitledState(parent, "AircraftSelectorState", "HANGAR");
}

} // namespace Content::Templates::Ui
