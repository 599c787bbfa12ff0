/*
 * Fills a popup with a reward picture and a quest's remaining time. Setup stores the quest and
 * switches ticking on, and each tick then writes the time anew.
 */
#include "Source/Ui/MainMenu/TimedQuestStartedPanel.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Source/Quests/QuestTypes.h"
#include "Source/Tools/TimeSpanExtensions.h"

namespace Source::Ui::MainMenu {

void TimedQuestStartedPanel::Setup(Quests::TimedQuestType* timedQuestType, const std::string& rewardSprite) {
    // The quest is held by plain pointer and not owned, so it has to outlive the ticks that read
    // it; null leaves the timer text alone.
    questType = timedQuestType;
    if (rewardImage) {
        // An unknown sprite name keeps the picture already set.
        if (auto sprite = Engine::VectorSpriteRegistry::Shared().Find(rewardSprite)) {
            rewardImage->SetSprite(std::move(sprite));
        }
    }
    UpdateTimer();
    SetEnableTick(true);
}

void TimedQuestStartedPanel::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    EncouragingPanel::ProcessTick(deltaTime, tickGroup);
    UpdateTimer();
}

void TimedQuestStartedPanel::UpdateTimer() {
    if (timerText && questType != nullptr) {
        timerText->SetText(Tools::TimeSpanExtensions::ToLimitedString(questType->GetTimeLeft(), 4, false));
    }
}

} // namespace Source::Ui::MainMenu
