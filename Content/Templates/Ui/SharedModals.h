#pragma once

#include "Engine/Scene/SceneObject.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"

// The modals every screen of the main menu shares, the reward rows, and the save-failure panel of every scene.

namespace Content::Templates::Ui {

/// The toast, the token confirmation and the reminder in the root's modals, and a rewarding panel for each
/// screen state that hosts one (flight selection, shop, season pass).
void BuildSharedModals(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager);
/// The reward rows of RewardTypeMapping, with the reward pictures they show.
void RegisterSharedModalTemplates();
/// The save-failure panel on its own canvas, hidden, as a child of a game mode's object: made with the mode, it
/// hears the load of the mode's begin-play.
void AddSaveLoadErrorPanel(Engine::SceneObject& modeRoot);

} // namespace Content::Templates::Ui
