/*
 * Runs the task board: it spawns one row per possible slot, fills the rows from the task subsystem
 * and handles the two ways of replacing tasks. The token path goes from the button through a
 * balance check and a confirmation to PayAndRefresh, while the ad path arrives as an event naming
 * a single slot. Both save after the task data has changed. Row order is shared state, because a
 * row's position in taskEntries is also its slot number in the task data.
 */
#include "Source/Ui/MainMenu/DailyTaskPanel.h"

#include "Ovreline/Core/World.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Tools/TimeSpanExtensions.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/ModalWindowManager.h"
#include "Source/Ui/NotEnoughResourceEvent.h"
#include "Source/Ui/TokenConfirmationPanel.h"
#include "Source/Ui/UiRootBase.h"
#include "Source/Ui/UiState.h"

namespace Source::Ui::MainMenu {

using Tools::CurrencyType;

namespace {
constexpr Engine::Color Affordable{1, 1, 1, 1};
constexpr Engine::Color TooDear{1, 0, 0, 1};
} // namespace

void DailyTaskPanel::LateBeginPlay() {
    ModalWindow::LateBeginPlay();
    if (const auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
        taskData = world->GetSubsystem<Tasks::DailyTaskSubSystem>();
    }
    // The flag keeps a second late start from registering the handlers twice and tells OnDestroyed
    // whether there is anything to unregister.
    if (!subscribed) {
        RefreshTaskAdEvent::Register(*this, &DailyTaskPanel::RefreshTask);
        Tasks::DailyTaskRefreshEvent::Register(*this, &DailyTaskPanel::OnDailyTasksRefreshed);
        Tasks::DailyTaskClockTickEvent::Register(*this, &DailyTaskPanel::UpdateRefreshTimer);
        subscribed = true;
    }
    // This has to follow the lookup of taskData, which gives the row count. The rows get their
    // content later, from UpdateDailyTaskDisplay.
    SpawnTasks();
}

void DailyTaskPanel::OnDestroyed() {
    ModalWindow::OnDestroyed();
    if (subscribed) {
        RefreshTaskAdEvent::Unregister(*this, &DailyTaskPanel::RefreshTask);
        Tasks::DailyTaskRefreshEvent::Unregister(*this, &DailyTaskPanel::OnDailyTasksRefreshed);
        Tasks::DailyTaskClockTickEvent::Unregister(*this, &DailyTaskPanel::UpdateRefreshTimer);
        subscribed = false;
    }
}

void DailyTaskPanel::Show() {
    ModalWindow::Show();
    // Clock ticks update only the countdown, so task progress and a token balance that changed
    // while the board was hidden are picked up here.
    UpdateDailyTaskDisplay();
}

void DailyTaskPanel::SpawnTasks() {
    for (const auto& entry : taskEntries) {
        if (entry) {
            // Out of the layout and out of sight now; the object goes at the frame's end.
            entry->GetSceneObject().SetActive(false);
            entry->Kill();
        }
    }
    // Cleared before the checks below, so a missing world, template or root leaves an empty list
    // instead of handles to killed rows.
    taskEntries.clear();
    const auto world = GetWorld();
    if (!world || !taskData || dailyTaskTemplate == nullptr || !taskRoot) {
        return;
    }
    // The bound is the highest possible number of tasks, not the current one, so slots without a
    // task get a row too and can show their lock. Slot 0 is named "Task1".
    for (std::int32_t slot = 0; slot < taskData->MaximumPossibleTasks(); ++slot) {
        auto entry = world->SpawnActor<DailyTaskEntry>(*dailyTaskTemplate, taskRoot);
        entry->GetSceneObject().SetName("Task" + std::to_string(slot + 1));
        taskEntries.push_back(entry);
    }
}

void DailyTaskPanel::UpdateDailyTaskDisplay() {
    // Done before the taskData check, so the price is coloured even when there are no tasks to
    // show.
    if (requiredTokensAmount && gameMode) {
        requiredTokensAmount->SetColor(
            gameMode->GetEconomyHandler().HasResource(shuffleTaskTokenCost, CurrencyType::Tokens) ? Affordable
                                                                                                  : TooDear);
    }
    if (!taskData) {
        return;
    }
    for (std::size_t i = 0; i < taskEntries.size(); ++i) {
        if (taskEntries[i]) {
            // An item without a descriptor makes the row draw itself as locked.
            taskEntries[i]->UpdateDisplay(taskData->Item(static_cast<int>(i)), static_cast<int>(i));
        }
    }
}

void DailyTaskPanel::UpdateRefreshTimer(const Tasks::DailyTaskClockTickEvent& event) {
    if (timeToNextTaskReset) {
        timeToNextTaskReset->SetText(Tools::TimeSpanExtensions::ToHoursMinutesSeconds(event.TimeLeft));
    }
}

void DailyTaskPanel::OnDailyTasksRefreshed(const Tasks::DailyTaskRefreshEvent&) {
    // Respawning discards the filled rows, so the new ones must be filled straight away.
    SpawnTasks();
    UpdateDailyTaskDisplay();
}

void DailyTaskPanel::RefreshTask(const RefreshTaskAdEvent& event) {
    if (!taskData) {
        return;
    }
    // The ad has paid for the new task: it reaches the disk like any other grant.
    if (taskData->ReshuffleTask(event.TaskIndex()) && gameMode) {
        gameMode->SaveAfterGrant();
    }
    UpdateDailyTaskDisplay();
}

void DailyTaskPanel::OnRefreshTasksButtonClick() {
    PlayClickSound();
    if (!gameMode) {
        return;
    }
    // This only checks the balance so that a player who is short skips the confirmation; nothing
    // is spent until PayAndRefresh.
    if (!gameMode->GetEconomyHandler().HasResource(shuffleTaskTokenCost, CurrencyType::Tokens)) {
        NotEnoughResourceEvent(CurrencyType::Tokens).Call();
        return;
    }
    const auto root = modalWindowManager ? modalWindowManager->Owner().Cast<UiRootBase>() : Engine::Ref<UiRootBase>();
    if (!root) {
        return;
    }
    const Engine::Ref<DailyTaskPanel> self(*this);
    // The callback receives the base window type, hence the cast before the confirm action is
    // attached. That action holds its own handle to the panel and tests it, as it runs only when
    // the player answers.
    root->ShowModal<TokenConfirmationPanel>([self](ModalWindow& window) {
        if (auto* confirmation = dynamic_cast<TokenConfirmationPanel*>(&window)) {
            confirmation->Prepare(
                [self] {
                    if (self) {
                        self->PayAndRefresh();
                    }
                },
                {});
        }
    });
}

void DailyTaskPanel::PayAndRefresh() {
    if (!gameMode || !taskData) {
        return;
    }
    // Payment is tried again here because the balance may have changed while the confirmation was
    // open. On failure the task set stays as it was, and the open modal is closed before the
    // shortage is announced.
    if (!gameMode->GetEconomyHandler().TryRemoveResource(shuffleTaskTokenCost, CurrencyType::Tokens)) {
        if (modalWindowManager) {
            modalWindowManager->CloseModal();
        }
        NotEnoughResourceEvent(CurrencyType::Tokens).Call();
        return;
    }
    // Reached only once the tokens are gone. The rows are not repainted here; that is the work of
    // OnDailyTasksRefreshed.
    taskData->RefreshDailyTaskData();
    // The tokens and the new set go into one write: a kill keeps both or neither.
    gameMode->SaveAfterGrant();
}

void DailyTaskPanel::OnClosePanelClick() {
    PlayClickSound();
    Close();
}

void DailyTaskPanel::Close() {
    if (modalWindowManager) {
        modalWindowManager->CloseModal();
    }
}

} // namespace Source::Ui::MainMenu
