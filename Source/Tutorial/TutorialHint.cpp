/*
 * Looks the term up at each activation and writes the result to the label, if there is one.
 */
#include "Source/Tutorial/TutorialHint.h"

#include "Engine/Localisation/TranslationService.h"

namespace Source::Tutorial {

void TutorialHint::OnActivated() {
    if (text) {
        text->SetText(Engine::TranslationService::Instance().GetTranslation(term));
    }
}

} // namespace Source::Tutorial
