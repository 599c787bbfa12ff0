/*
 * Offers a reminder on the calendar's day 1 at night while the stored displayed value is negative,
 * and stores 1 as it shows, after which CanShow refuses. The scale is zeroed at begin-play and
 * again before the base Show, so each showing starts from nothing.
 */
#include "Source/Ui/TutorialAndManualReminderPanel.h"

#include "Engine/Scene/SceneObject.h"
#include "Source/Environment/Calendar.h"
#include "Source/Tools/SettingsStore.h"

namespace Source::Ui {

void TutorialAndManualReminderPanel::BeginPlay() {
    EncouragingPanel::BeginPlay();
    GetSceneObject().SetLocalScale(Engine::Vec2::Zero());
}

bool TutorialAndManualReminderPanel::CanShow() {
    const auto& calendar = Environment::Calendar::Shared();
    return calendar.Day() == 1 && calendar.IsNightTime() &&
           Tools::SettingsStore::TutorialAndManualPanelDisplayedValue() < 0;
}

void TutorialAndManualReminderPanel::Show() {
    GetSceneObject().SetLocalScale(Engine::Vec2::Zero());
    Tools::SettingsStore::SetTutorialAndManualPanelDisplayedValue(1);
    EncouragingPanel::Show();
}

void TutorialAndManualReminderPanel::OnCloseButtonClick() {
    ClosePanel();
}

} // namespace Source::Ui
