#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/MainMenu/QuestPanel.h"

// The quest line's strip on the map screen, its two popups and the daily gift's popup.

namespace Content::Templates::Ui {

/// The name the daily gift's popup is registered under.
inline constexpr const char* GiftBoxPanelTemplate = "GiftBoxPanel";

/// The strip in the map screen's top left corner: the current quest's title over one mark per quest of the starter
/// line.
Engine::Ref<Source::Ui::MainMenu::QuestPanel> BuildQuestStrip(Engine::SceneObject& parent);
/// The quest-completed and timed-quest popups, listed in the root's modals.
void BuildQuestModals(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager);
void RegisterGiftBoxTemplate();

} // namespace Content::Templates::Ui
