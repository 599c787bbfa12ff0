#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"

#include <string>

namespace Source::Quests {
class Quest;
class QuestCollection;
class TimedQuestType;
} // namespace Source::Quests

namespace Source::Ui::MainMenu {

/// One quest's mark on the quest strip; reads the quest, never changes it.
class QuestProgressMark : public Ovreline::Core::Components::ActorComponent {
public:
    /// Optional: the line to the next mark, shown once the quest is finished.
    Engine::Ref<Engine::SceneObject> progressLine;

    virtual void Init(Quests::QuestCollection* collection, Quests::Quest* quest);
    virtual void RefreshDisplay();

    Quests::Quest* MarkedQuest() const { return quest; }

protected:
    bool IsCurrent() const;
    bool IsFinished() const;

    Quests::QuestCollection* questCollection = nullptr;
    Quests::Quest* quest = nullptr;
};

/// Finished, current or still ahead, one indicator each.
class BasicQuestProgressMark : public QuestProgressMark {
public:
    Engine::Ref<Engine::SceneObject> completedQuestIndicator;
    Engine::Ref<Engine::SceneObject> currentQuestIndicator;
    Engine::Ref<Engine::SceneObject> disabledQuestIndicator;

    void RefreshDisplay() override;
};

/// A timed quest's mark: its reward, and a countdown while the quest is current and not yet met.
class TimedQuestProgressMark : public QuestProgressMark {
public:
    Engine::Ref<Engine::SceneObject> disabledObject;
    Engine::Ref<Engine::Label> timerText;
    Engine::Ref<Engine::Image> rewardIcon;

    void Init(Quests::QuestCollection* collection, Quests::Quest* quest) override;
    void RefreshDisplay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    void UpdateTimer();

private:
    Quests::TimedQuestType* timedQuestType = nullptr;
    std::string localizedTimerText;
};

} // namespace Source::Ui::MainMenu
