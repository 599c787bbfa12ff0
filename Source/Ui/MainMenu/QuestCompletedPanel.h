#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Label.h"
#include "Source/Ui/EncouragingPanel.h"

namespace Source::Ui::MainMenu {

/// Shown by the quest claim before it claims: the current quest is the one being claimed.
class QuestCompletedPanel : public EncouragingPanel {
public:
    Engine::Ref<Engine::Label> questDescription;

    /// The haptic, then the current quest's title.
    void ShowPopup() override;
};

} // namespace Source::Ui::MainMenu
