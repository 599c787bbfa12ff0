#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Source/Ui/ModalWindow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Source::Ui::MainMenu {

/// The pilot manual: a list of chapters, each a page of text, and a video. A modal of the menu's options; a flight
/// scene's pause menu shows it by activating its object, with no modal stack.
class PilotManual : public ModalWindow {
public:
    /// Hidden by back-to-options when no modal stack holds the manual; shown again by Show.
    Engine::Ref<Engine::SceneObject> pilotPanelParentGO;
    Engine::Ref<Engine::SceneObject> manualMenuPageGO;
    Engine::Ref<Engine::SceneObject> chapterPanelGO;
    Engine::Ref<Engine::Button> backToMunualMenuButton, backToOptionPanelButton, watchVideoTutorialButton;
    /// Chapter i's button opens chapter i's panel: authored with equal lengths.
    std::vector<Engine::Ref<Engine::Button>> chapterButtons;
    std::vector<Engine::Ref<Engine::SceneObject>> chapterPanels;
    std::string VideoTutorialLink;

    int PreviousButtonNumber() const { return previousButtonNumber; }

    void BeginPlay() override;
    void Show() override;

    void OnChapterClick(int currentButtonNumber);
    void OnBackToPilotManualClick();
    void OnBackToOptionPanelClick();
    void OnWatchVideoTutorialClick();

protected:
    void OnActivated() override;
    void OnDestroyed() override;

private:
    void SetChapterShown(int chapter, bool shown);

    int previousButtonNumber = -1;
    std::uint64_t backToMenuListener = 0;
    std::uint64_t backToOptionsListener = 0;
};

} // namespace Source::Ui::MainMenu
