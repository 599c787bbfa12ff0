#pragma once

#include "Engine/Core/Ref.h"
#include "Source/CommandSystem/Command.h"
#include "Source/Ui/ModalEvents.h"

#include <memory>

namespace Source::System {
class MainMenuGameMode;
}

namespace Source::Quests {

class Quest;
class QuestCollection;
class QuestsSubsystem;

/// The map queue's quest claim: for each completed quest in turn, the quest-completed popup, then the reward
/// granted with its own modal, and the quest claimed and the save written once the grant succeeded; then the
/// timed-quest popup when the quest now current is a timed one. A grant that fails leaves the quest completed for
/// the next visit and ends the claims of this run.
class ClaimQuestRewardCommand : public CommandSystem::AsyncCommand {
public:
    ClaimQuestRewardCommand(Engine::Ref<System::MainMenuGameMode> baseGameMode,
                            Engine::Ref<QuestsSubsystem> questsSubsystem);
    ~ClaimQuestRewardCommand() override;
    ClaimQuestRewardCommand(const ClaimQuestRewardCommand&) = delete;
    ClaimQuestRewardCommand& operator=(const ClaimQuestRewardCommand&) = delete;

    /// The current quest is completed and not claimed.
    bool CanExecute() override;
    Engine::Routine ExecuteAsync() override;
    std::string TypeName() const override { return "ClaimQuestRewardCommand"; }

private:
    /// Whether the quest was claimed.
    Engine::Routine ShowRewards(Quest* quest, std::shared_ptr<bool> claimed);
    Engine::Routine ShowWaitPopup();
    Engine::Routine WaitForModalClosed();
    void ModalShown(const Ui::ModalShownEvent& hook);
    void ModalClosed(const Ui::ModalClosedEvent& hook);

    Engine::Ref<System::MainMenuGameMode> baseGameMode;
    Engine::Ref<QuestsSubsystem> questsSubsystem;
    QuestCollection* questCollection = nullptr;
    std::shared_ptr<bool> isQuestPopupClosed = std::make_shared<bool>(false);
    bool isModalClosed = false;
    bool modalShown = false;
    bool listeningClosed = false;
    bool listeningShown = false;
};

} // namespace Source::Quests
