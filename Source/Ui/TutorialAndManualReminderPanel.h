#pragma once

#include "Source/Ui/EncouragingPanel.h"

namespace Source::Ui {

/// Reminds a beginner of the tutorial and the pilot manual on the first night of a save, once. Its show
/// animation grows it from nothing.
class TutorialAndManualReminderPanel : public EncouragingPanel {
public:
    /// Day 1, by night, never shown in this save.
    bool CanShow() override;
    /// Notes the showing in the save's settings first.
    void Show() override;
    void OnCloseButtonClick();

    void BeginPlay() override;
};

} // namespace Source::Ui
