#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Source/Ui/EncouragingPanel.h"

#include <string>

namespace Source::Quests {
class TimedQuestType;
}

namespace Source::Ui::MainMenu {

/// Announces a timed quest: its reward and the time left, counted down while shown.
class TimedQuestStartedPanel : public EncouragingPanel {
public:
    Engine::Ref<Engine::Label> timerText;
    Engine::Ref<Engine::Image> rewardImage;

    using EncouragingPanel::Setup;
    void Setup(Quests::TimedQuestType* timedQuestType, const std::string& rewardSprite);
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

private:
    void UpdateTimer();

    Quests::TimedQuestType* questType = nullptr;
};

} // namespace Source::Ui::MainMenu
