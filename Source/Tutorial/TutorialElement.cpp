/*
 * Switches a canvas between the sorting captured at creation and the highlight's. The capture has
 * to come before the first activation, which writes the stored values back.
 */
#include "Source/Tutorial/TutorialElement.h"

namespace Source::Tutorial {

void TutorialElement::ActivateHighlight(bool activate) {
    if (!elementCanvas) {
        return;
    }
    // A canvas with override off and order 3 goes to on and 95, then back to off and 3; one that
    // already overrode stays on throughout.
    elementCanvas->SetOverrideSorting(activate || originalOverrideSorting);
    elementCanvas->SetSortingOrder(activate ? HighlightSortingOrder : originalSortingOrder);
}

void TutorialElement::OnCreated() {
    if (elementCanvas) {
        originalOverrideSorting = elementCanvas->GetOverrideSorting();
        originalSortingOrder = elementCanvas->GetSortingOrder();
    }
}

void TutorialElement::OnActivated() {
    ActivateHighlight(false);
}

} // namespace Source::Tutorial
