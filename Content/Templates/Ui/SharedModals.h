#pragma once

#include "Engine/Scene/SceneObject.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

// The modals every screen of the main menu shares, the reward rows, and the save-failure panel of every scene.

namespace Content::Templates::Ui {

/// The name of the save-failure panel's template.
inline constexpr const char* SaveLoadErrorPanelTemplate = "SaveLoadErrorPanel";

/// The toast, the token confirmation and the reminder in the root's modals, and a rewarding panel for each
/// screen state that hosts one (flight selection, shop, season pass).
void BuildSharedModals(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager);
/// The reward rows of RewardTypeMapping and the save-failure panel, with the reward pictures they show.
void RegisterSharedModalTemplates();
/// The save-failure panel on its own canvas, into `root`.
void BuildSaveLoadErrorPanel(Engine::SceneObject& root);

} // namespace Content::Templates::Ui
