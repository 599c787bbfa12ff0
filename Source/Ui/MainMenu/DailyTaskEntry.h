#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Actor.h"
#include "Source/System/IUiGame.h"

#include <cstdint>
#include <memory>

namespace Source::Tasks {
class DailyTasksDescriptor;
}

namespace Source::Ui::MainMenu {

/// One slot of the task board: the task's name with its stages, its pay, and the reshuffle by ad; a paid task is
/// covered by its completed look, a slot without a task (the gold pass's without it) by a lock that leads to the
/// shop and keeps the reshuffle out of reach.
class DailyTaskEntry : public Ovreline::Core::Actor {
public:
    Engine::Ref<Engine::Label> description, rewardText;
    Engine::Ref<Engine::Button> refreshButton;
    Engine::Ref<Engine::SceneObject> completedOverlay, taskLockedOverlay, adIcon;

    void BeginPlay() override;

    /// Shows the task of slot `index`; none shows the slot locked.
    void UpdateDisplay(const std::shared_ptr<Tasks::DailyTasksDescriptor>& descriptor, int index);
    void UpdateAdIconStatus();
    /// Asks for the reshuffle ad of this slot; the panel replaces the task when the ad has paid.
    void OnShuffleTask();
    /// The locked slot: the shop, at the gold pass.
    void OnGotToShop();
    void OnRefreshButtonClick() {}

    const std::shared_ptr<Tasks::DailyTasksDescriptor>& TaskDescriptor() const { return taskDescriptor; }
    std::int32_t TaskIndex() const { return taskIndex; }

private:
    std::shared_ptr<Tasks::DailyTasksDescriptor> taskDescriptor;
    std::int32_t taskIndex = -1;
    System::UiGameRef gameMode;
};

} // namespace Source::Ui::MainMenu
