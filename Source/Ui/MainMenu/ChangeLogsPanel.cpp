/*
 * Joins the changelog entries into one rich-text string, puts it in the label when the panel
 * begins play and closes the panel through the modal manager.
 */
#include "Source/Ui/MainMenu/ChangeLogsPanel.h"

#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/ModalWindowManager.h"

namespace Source::Ui::MainMenu {

std::string ChangeLogsPanel::Text(const Data::Changelog& changelog) {
    std::string text;
    // Entries keep the order the changelog returns; version 1.2 with the list A yields a bold VORN
    // v1.2 line, a line A and an empty line.
    for (const auto& entry : changelog.ChangeLogs()) {
        text += "<b>VORN v" + entry.version + "</b>\n";
        text += entry.changelist + "\n";
        text += "\n";
    }
    return text;
}

void ChangeLogsPanel::BeginPlay() {
    ModalWindow::BeginPlay();
    if (changelogField && changelogSource) {
        changelogField->SetText(Text(*changelogSource));
    }
    closeListener = ListenToClicks(closeChangeLogPanel, [self = Engine::Ref<ChangeLogsPanel>(*this)] {
        if (self) {
            self->OnCloseChangeLogButtonClick();
        }
    });
}

void ChangeLogsPanel::OnDestroyed() {
    ModalWindow::OnDestroyed();
    UnlistenClicks(closeChangeLogPanel, closeListener);
}

void ChangeLogsPanel::OnCloseChangeLogButtonClick() {
    PlayClickSound();
    if (modalWindowManager) {
        modalWindowManager->CloseModal();
    }
}

} // namespace Source::Ui::MainMenu
