#pragma once

#include "Engine/Scene/SceneObject.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

namespace Content::Templates::Ui {

/// The crate shop (the cash crate, for its price or for three watched ads) and the crate-shop suggestion, in the
/// root's own modals.
void BuildCrateShopModals(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager);

} // namespace Content::Templates::Ui
