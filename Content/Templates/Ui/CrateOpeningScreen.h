#pragma once

#include "Engine/Scene/SceneObject.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

namespace Content::Templates::Ui {

/// One crate-opening modal for each state that can host one (the map, the shop, the season pass), listed among
/// that state's modals, and the parts-package modal in the root's own list.
void BuildCrateModals(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager);
/// The summary's card, cloned once per draw.
void RegisterCrateTemplates();

} // namespace Content::Templates::Ui
