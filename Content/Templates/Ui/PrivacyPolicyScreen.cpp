#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"

namespace Content::Templates::Ui {

Engine::Ref<Source::Ui::UiState> BuildPrivacyPolicyState(Engine::SceneObject& parent) {
    return BuildTitledState(parent, "PrivacyPolicyState", "PRIVACY POLICY");
}

} // namespace Content::Templates::Ui
