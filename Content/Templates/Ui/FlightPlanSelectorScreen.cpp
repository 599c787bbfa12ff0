#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"

namespace Content::Templates::Ui {

Engine::Ref<Source::Ui::UiState> BuildFlightPlanSelectorState(Engine::SceneObject& parent) {
    return BuildTitledState(parent, "FlightPlanSelectorState", "SELECT A ROUTE");
}

} // namespace Content::Templates::Ui
