#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Quests/QuestEvents.h"
#include "Source/Ui/MainMenu/QuestProgressMark.h"

#include <vector>

namespace Source::Ui::MainMenu {

/// The map screen's quest strip: the current quest's title and one mark per quest. Hidden once the line is
/// finished, or when no unfinished line was found at its start.
class QuestPanel : public Ovreline::Core::Components::ActorComponent {
public:
    /// One per quest, in quest order; marks beyond the quests stay hidden.
    std::vector<Engine::Ref<QuestProgressMark>> progressMarksInOrder;
    Engine::Ref<Engine::Label> titleText;

    /// Looks the line up once, while none is held.
    void TrySetup();
    bool CanShow();
    void LateBeginPlay() override;
    void RefreshDisplay();

    bool Subscribed() const { return subscribed; }

protected:
    void OnDestroyed() override;

private:
    void NewQuestStarted(const Quests::NewQuestStartedEvent& event);
    void QuestClaimed(const Quests::QuestClaimedEvent& event);

    Quests::QuestCollection* questCollection = nullptr;
    bool subscribed = false;
};

} // namespace Source::Ui::MainMenu
