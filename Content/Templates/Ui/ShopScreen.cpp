#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"

namespace Content::Templates::Ui {

Engine::Ref<Source::Ui::UiState> BuildShopState(Engine::SceneObject& parent) {
    return BuildTitledState(parent, "ShopState", "SHOP");
}

} // namespace Content::Templates::Ui
