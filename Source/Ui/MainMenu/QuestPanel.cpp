/*
 * Binds a row of marks to the quests of one collection, then redraws the title and the marks when
 * a quest starts or is claimed. LateBeginPlay does the binding once, so RefreshDisplay only has to
 * read state. The panel's own object is active exactly when that refresh finds a current quest.
 */
#include "Source/Ui/MainMenu/QuestPanel.h"

#include "Ovreline/Core/World.h"
#include "Source/Quests/QuestsSubsystem.h"

namespace Source::Ui::MainMenu {

void QuestPanel::TrySetup() {
    // A collection already held is kept, since the marks point into it.
    if (questCollection != nullptr) {
        return;
    }
    const auto world = GetWorld();
    const auto quests = world ? world->GetSubsystem<Quests::QuestsSubsystem>() : Engine::Ref<Quests::QuestsSubsystem>();
    questCollection = quests ? quests->GetCurrentQuestCollection() : nullptr;
}

bool QuestPanel::CanShow() {
    TrySetup();
    return questCollection != nullptr && !questCollection->IsFinished();
}

void QuestPanel::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    TrySetup();
    if (questCollection != nullptr) {
        auto& quests = questCollection->Quests();
        // With five marks and three quests, marks 0 to 2 are bound and marks 3 and 4 are hidden.
        // An empty slot is skipped but still uses up its index.
        for (std::size_t i = 0; i < progressMarksInOrder.size(); ++i) {
            const auto& mark = progressMarksInOrder[i];
            if (!mark) {
                continue;
            }
            if (i < quests.size()) {
                // The mark keeps this address, so quests must be a reference to the collection's
                // own list; a local copy would leave the mark with a dangling pointer.
                mark->Init(questCollection, &quests[i]);
            } else {
                mark->GetSceneObject().SetActive(false);
            }
        }
        Quests::NewQuestStartedEvent::Register(*this, &QuestPanel::NewQuestStarted);
        Quests::QuestClaimedEvent::Register(*this, &QuestPanel::QuestClaimed);
        subscribed = true;
    }
    // Also runs when no collection was found, which hides the panel.
    RefreshDisplay();
}

void QuestPanel::RefreshDisplay() {
    Quests::Quest* current = questCollection != nullptr ? questCollection->GetCurrentQuest() : nullptr;
    GetSceneObject().SetActive(current != nullptr);
    if (current == nullptr) {
        return;
    }
    if (titleText) {
        titleText->SetText(current->Title());
    }
    for (const auto& mark : progressMarksInOrder) {
        // Marks that were never bound have no quest and stay as LateBeginPlay left them.
        if (mark && mark->MarkedQuest() != nullptr) {
            mark->RefreshDisplay();
        }
    }
}

void QuestPanel::OnDestroyed() {
    ActorComponent::OnDestroyed();
    if (subscribed) {
        Quests::NewQuestStartedEvent::Unregister(*this, &QuestPanel::NewQuestStarted);
        Quests::QuestClaimedEvent::Unregister(*this, &QuestPanel::QuestClaimed);
        subscribed = false;
    }
}

void QuestPanel::NewQuestStarted(const Quests::NewQuestStartedEvent& event) {
    (void)event;
    RefreshDisplay();
}

void QuestPanel::QuestClaimed(const Quests::QuestClaimedEvent& event) {
    (void)event;
    RefreshDisplay();
}

} // namespace Source::Ui::MainMenu
