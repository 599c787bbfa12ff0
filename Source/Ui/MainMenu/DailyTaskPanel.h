#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Engine/Ui/Label.h"
#include "Source/AdsEvents.h"
#include "Source/System/IUiGame.h"
#include "Source/Tasks/DailyTaskSubSystem.h"
#include "Source/Ui/MainMenu/DailyTaskEntry.h"
#include "Source/Ui/ModalWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Source::Ui::MainMenu {

/// The task board: a row per possible slot, the countdown to the next daily set, the whole set renewed for tokens
/// after a confirmation, and one task reshuffled by ad. It listens while hidden, so the countdown and rows stay
/// current.
class DailyTaskPanel : public ModalWindow {
public:
    Engine::Ref<Engine::SceneObject> taskRoot;
    const Engine::Template* dailyTaskTemplate = nullptr;
    Engine::Ref<Engine::Label> timeToNextTaskReset;
    /// Its text is authored; the panel only colours it by whether the player can pay.
    Engine::Ref<Engine::Label> requiredTokensAmount;
    std::int32_t shuffleTaskTokenCost = 60;

    void LateBeginPlay() override;
    void Show() override;

    void SpawnTasks();
    void UpdateDailyTaskDisplay();
    void OnRefreshTasksButtonClick();
    void OnClosePanelClick();
    void Close();

    const std::vector<Engine::Ref<DailyTaskEntry>>& TaskEntries() const { return taskEntries; }

protected:
    void OnDestroyed() override;

private:
    void UpdateRefreshTimer(const Tasks::DailyTaskClockTickEvent& event);
    void OnDailyTasksRefreshed(const Tasks::DailyTaskRefreshEvent& event);
    void RefreshTask(const RefreshTaskAdEvent& event);
    /// Spends the tokens and renews the set, in one write of the save.
    void PayAndRefresh();

    Engine::Ref<Tasks::DailyTaskSubSystem> taskData;
    System::UiGameRef gameMode;
    std::vector<Engine::Ref<DailyTaskEntry>> taskEntries;
    bool subscribed = false;
};

} // namespace Source::Ui::MainMenu
