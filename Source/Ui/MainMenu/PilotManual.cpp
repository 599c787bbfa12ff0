/*
 * Shows the pilot manual as a modal with two levels: a menu page of chapter buttons, and a chapter
 * page on which one panel is visible at a time. BeginPlay wires the buttons, and
 * previousButtonNumber remembers the chapter opened last, so that its panel can be hidden on a
 * change or on going back. Leaving returns to the menu page before closing the modal.
 */
#include "Source/Ui/MainMenu/PilotManual.h"

#include "Engine/Device/Links.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/ModalWindowManager.h"

namespace Source::Ui::MainMenu {

namespace {

void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void PilotManual::OnActivated() {
    ModalWindow::OnActivated();
    // -1 means no chapter opened yet; SetChapterShown ignores it, so the first tap hides nothing.
    previousButtonNumber = -1;
}

void PilotManual::BeginPlay() {
    ModalWindow::BeginPlay();
    const Engine::Ref<PilotManual> self(*this);
    for (std::size_t i = 0; i < chapterButtons.size(); ++i) {
        // The index is captured by value, giving each button its own chapter, and the reference is
        // tested because a button may outlive the manual.
        ListenToClicks(chapterButtons[i], [self, chapter = static_cast<int>(i)] {
            if (self) {
                self->OnChapterClick(chapter);
            }
        });
    }
    backToMenuListener = ListenToClicks(backToMunualMenuButton, [self] {
        if (self) {
            self->OnBackToPilotManualClick();
        }
    });
    backToOptionsListener = ListenToClicks(backToOptionPanelButton, [self] {
        if (self) {
            self->OnBackToOptionPanelClick();
        }
    });
    ListenToClicks(watchVideoTutorialButton, [self] {
        if (self) {
            self->OnWatchVideoTutorialClick();
        }
    });
}

void PilotManual::OnDestroyed() {
    ModalWindow::OnDestroyed();
    UnlistenClicks(backToMunualMenuButton, backToMenuListener);
    UnlistenClicks(backToOptionPanelButton, backToOptionsListener);
}

void PilotManual::Show() {
    ModalWindow::Show();
    SetShown(pilotPanelParentGO, true);
}

void PilotManual::SetChapterShown(int chapter, bool shown) {
    if (chapter >= 0 && static_cast<std::size_t>(chapter) < chapterPanels.size()) {
        SetShown(chapterPanels[static_cast<std::size_t>(chapter)], shown);
    }
}

void PilotManual::OnChapterClick(int currentButtonNumber) {
    PlayClickSound();
    // With chapter 2 opened last, a tap on 0 hides panel 2 and remembers 0. A second tap on 2
    // would skip this block.
    if (currentButtonNumber != previousButtonNumber) {
        SetChapterShown(previousButtonNumber, false);
        previousButtonNumber = currentButtonNumber;
    }
    SetShown(manualMenuPageGO, false);
    SetShown(chapterPanelGO, true);
    // Needed for a repeated chapter too, since going back to the menu page hid its panel.
    SetChapterShown(currentButtonNumber, true);
}

void PilotManual::OnBackToPilotManualClick() {
    PlayClickSound();
    SetShown(manualMenuPageGO, true);
    SetChapterShown(previousButtonNumber, false);
    SetShown(chapterPanelGO, false);
}

void PilotManual::OnBackToOptionPanelClick() {
    PlayClickSound();
    // Resets the pages, so the next showing starts at the menu page and not on the last chapter.
    OnBackToPilotManualClick();
    // Hidden only, the manual's entry would stay on the stack and show again when a modal above it closed.
    if (modalWindowManager && modalWindowManager->CloseModal(*this)) {
        return;
    }
    // Reached without a modal manager, or when it did not close this window; Show turns the object
    // on again.
    SetShown(pilotPanelParentGO, false);
}

void PilotManual::OnWatchVideoTutorialClick() {
    PlayClickSound();
    Engine::Links::Open(VideoTutorialLink);
}

} // namespace Source::Ui::MainMenu
