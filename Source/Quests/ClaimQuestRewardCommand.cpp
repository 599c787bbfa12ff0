/*
 * Claims completed quests one after another as a coroutine, waiting for the player to close each
 * popup before going on. CanExecute must run first, since it stores the quest collection that
 * ExecuteAsync works on. ShowRewards handles one quest and reports success through a shared flag,
 * and ShowWaitPopup then introduces a timed quest if one is current. Modal events reach the
 * coroutine through member flags set by ModalShown and ModalClosed.
 */
#include "Source/Quests/ClaimQuestRewardCommand.h"

#include "Engine/Core/Log.h"
#include "Source/CommandSystem/ShowPopupCommand.h"
#include "Source/Quests/QuestsSubsystem.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/MainMenu/QuestCompletedPanel.h"
#include "Source/Ui/MainMenu/TimedQuestStartedPanel.h"

namespace Source::Quests {

using Ui::MainMenu::MainMenuManager;
using Ui::MainMenu::QuestCompletedPanel;
using Ui::MainMenu::TimedQuestStartedPanel;

ClaimQuestRewardCommand::ClaimQuestRewardCommand(Engine::Ref<System::MainMenuGameMode> mode,
                                                 Engine::Ref<QuestsSubsystem> quests)
    : baseGameMode(std::move(mode)), questsSubsystem(std::move(quests)) {}

// The command can be destroyed while its routine is suspended in a wait. The two flags tell which
// handlers are still registered, so no event calls into a destroyed object.
ClaimQuestRewardCommand::~ClaimQuestRewardCommand() {
    if (listeningClosed) {
        Ui::ModalClosedEvent::Unregister(*this, &ClaimQuestRewardCommand::ModalClosed);
    }
    if (listeningShown) {
        Ui::ModalShownEvent::Unregister(*this, &ClaimQuestRewardCommand::ModalShown);
    }
}

bool ClaimQuestRewardCommand::CanExecute() {
    // Looked up anew on each call; a null subsystem gives a null collection and the answer false.
    questCollection = questsSubsystem ? questsSubsystem->GetCurrentQuestCollection() : nullptr;
    return questCollection != nullptr && questCollection->HasUnclaimedQuest();
}

Engine::Routine ClaimQuestRewardCommand::ExecuteAsync() {
    while (questCollection != nullptr && questCollection->HasUnclaimedQuest()) {
        // The routine returns no value, so the outcome comes back through this flag. A new one for
        // each quest starts as false and turns true only after a successful grant.
        auto claimed = std::make_shared<bool>(false);
        co_await ShowRewards(questCollection->GetCurrentQuest(), claimed);
        // A quest that could not be granted stays unclaimed, so without this break the loop would
        // offer the same quest again and again.
        if (!*claimed) {
            break;
        }
    }
    co_await ShowWaitPopup();
}

Engine::Routine ClaimQuestRewardCommand::ShowRewards(Quest* quest, std::shared_ptr<bool> claimed) {
    const auto root = baseGameMode ? baseGameMode->MainMenuManager() : Engine::Ref<MainMenuManager>();
    const auto popup = root ? root->GetModal<QuestCompletedPanel>() : Engine::Ref<QuestCompletedPanel>();
    if (!popup || quest == nullptr) {
        Engine::Log::Error(
            "The quest claim found no quest-completed popup in the main menu; the quest stays unclaimed");
        co_return;
    }
    root->ShowModal<QuestCompletedPanel>();
    // The reward is granted only after this wait, so its own modal does not compete with the quest
    // popup.
    co_await CommandSystem::ShowPopupCommand::ShowAndWait(CommandSystem::PopupRef(popup), isQuestPopupClosed);

    const auto& reward = quest->Reward();
    // The reward may open its modal inside GrantReward, so the flag is reset and the handler
    // registered before the call. Unregistering right after it means only modals shown during the
    // grant count.
    modalShown = false;
    listeningShown = true;
    Ui::ModalShownEvent::Register(*this, &ClaimQuestRewardCommand::ModalShown);
    const bool granted =
        reward && reward->GrantReward(baseGameMode.TryGet(), Ui::MainMenu::MainMenuState::FlightSelection, true);
    Ui::ModalShownEvent::Unregister(*this, &ClaimQuestRewardCommand::ModalShown);
    listeningShown = false;
    if (!granted) {
        Engine::Log::Error("The reward of quest \"" + quest->title +
                           "\" could not be granted; the quest stays completed and unclaimed");
        co_return;
    }
    // Claimed before saving, so the save holds both the reward and the claimed state. Saved the
    // other way round, a restart could offer the same reward again.
    quest->Claim();
    baseGameMode->SaveAfterGrant();
    *claimed = true;
    // Starts the next quest now, as the quests' next tick would: a reward without a modal is not waited for, and
    // the run asks at once whether that quest is met too.
    questCollection->EvaluateCurrentQuest();
    // A reward that opened no modal of its own leaves nothing to wait for.
    if (modalShown) {
        co_await WaitForModalClosed();
    }
}

Engine::Routine ClaimQuestRewardCommand::ShowWaitPopup() {
    // Asked for again because the claims above may have moved the collection on to another quest.
    // The cast gives null for a goal that is not timed, and the routine then ends without a popup.
    Quest* quest = questCollection != nullptr ? questCollection->GetCurrentQuest() : nullptr;
    auto* timed = quest != nullptr ? dynamic_cast<TimedQuestType*>(quest->QuestType()) : nullptr;
    const auto root = baseGameMode ? baseGameMode->MainMenuManager() : Engine::Ref<MainMenuManager>();
    const auto popup = root ? root->GetModal<TimedQuestStartedPanel>() : Engine::Ref<TimedQuestStartedPanel>();
    if (timed == nullptr || !popup) {
        co_return;
    }
    popup->Setup(timed, quest->Reward() ? quest->Reward()->DisplaySprite() : std::string());
    root->ShowModal<TimedQuestStartedPanel>();
    co_await WaitForModalClosed();
}

// Resetting the flag first means only a modal closed from now on ends the wait. The handler does
// not look at which modal it was, so the first one to close counts.
Engine::Routine ClaimQuestRewardCommand::WaitForModalClosed() {
    isModalClosed = false;
    if (!listeningClosed) {
        listeningClosed = true;
        Ui::ModalClosedEvent::Register(*this, &ClaimQuestRewardCommand::ModalClosed);
    }
    Engine::WaitUntil closed{[this] { return isModalClosed; }};
    co_await closed;
    isModalClosed = false;
}

void ClaimQuestRewardCommand::ModalShown(const Ui::ModalShownEvent& hook) {
    (void)hook;
    modalShown = true;
}

// Unregisters itself so that one wait answers to one close, and clears listeningClosed so that the
// destructor does not unregister it again.
void ClaimQuestRewardCommand::ModalClosed(const Ui::ModalClosedEvent& hook) {
    (void)hook;
    Ui::ModalClosedEvent::Unregister(*this, &ClaimQuestRewardCommand::ModalClosed);
    listeningClosed = false;
    isModalClosed = true;
}

} // namespace Source::Quests
