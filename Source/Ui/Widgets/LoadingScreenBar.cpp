/*
 * Drives a loading bar's fill from level-load progress, through a listener added on creation and
 * removed on destruction.
 */
#include "Source/Ui/Widgets/LoadingScreenBar.h"

#include "Ovreline/Tools/LevelLoadProgress.h"

namespace Source::Ui::Widgets {

void LoadingScreenBar::OnCreated() {
    listener = Ovreline::Tools::LevelLoadProgress::yourActions.Add(*this, &LoadingScreenBar::UpdateLoadingBar);
}

void LoadingScreenBar::OnDestroyed() {
    // The listener list is not owned by this bar, so the entry has to be taken out here.
    Ovreline::Tools::LevelLoadProgress::yourActions.Remove(listener);
    listener = 0;
}

void LoadingScreenBar::UpdateLoadingBar(float t) {
    if (loadingBarFiller) {
        loadingBarFiller->SetFillAmount(t);
    }
}

} // namespace Source::Ui::Widgets
