#pragma once

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/RewardingPanel.h"

// The modals every screen of the main menu shares, the reward rows, and the save-failure panel of every scene.

namespace Content::Templates::Ui {

/// The toast, the token confirmation and the reminder in the root's modals, and a rewarding panel for each
/// screen state that hosts one (flight selection, shop, season pass).
void BuildSharedModals(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager);
/// The frame of a rewarding panel (BuildModalFrame's size), and its title, rows and collect button put into
/// `panel`, the frame BuildModalFrame made for it.
inline constexpr Engine::Vec2 RewardingPanelSize{1200, 600};
void DressRewardingPanel(Source::Ui::RewardingPanel& rewarding, Engine::Image& panel);
/// The reward rows of RewardTypeMapping, with the reward pictures they show.
void RegisterSharedModalTemplates();
/// The save-failure panel on its own canvas, hidden, as a child of a game mode's object: made with the mode, it
/// hears the load of the mode's begin-play.
void AddSaveLoadErrorPanel(Engine::SceneObject& modeRoot);

} // namespace Content::Templates::Ui
