/*
 * Adds the current quest's title to the base popup, reached through the world, the quest subsystem
 * and its collection. If a link is missing or no quest is current, the label keeps its text.
 */
#include "Source/Ui/MainMenu/QuestCompletedPanel.h"

#include "Ovreline/Core/World.h"
#include "Source/Quests/QuestsSubsystem.h"

namespace Source::Ui::MainMenu {

void QuestCompletedPanel::ShowPopup() {
    EncouragingPanel::ShowPopup();
    const auto world = GetWorld();
    const auto quests = world ? world->GetSubsystem<Quests::QuestsSubsystem>() : Engine::Ref<Quests::QuestsSubsystem>();
    auto* collection = quests ? quests->GetCurrentQuestCollection() : nullptr;
    auto* current = collection != nullptr ? collection->GetCurrentQuest() : nullptr;
    if (questDescription && current != nullptr) {
        questDescription->SetText(current->Title());
    }
}

} // namespace Source::Ui::MainMenu
