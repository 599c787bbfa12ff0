/*
 * Sets the bubble's text and fires its animation trigger, skipping whichever reference is unset.
 */
#include "Source/Ui/RewardDescription.h"

namespace Source::Ui {

void RewardDescription::SetDescriptionText(std::string_view text) {
    if (descText) {
        descText->SetText(text);
    }
}

void RewardDescription::ShowAnimation() {
    if (animator) {
        animator->SetTrigger(ShowTrigger);
    }
}

} // namespace Source::Ui
