/*
 * Shows and hides one line of translated text by switching the instrument's whole object. Text and
 * visibility change separately: SetText and ClearText touch the object only when their flag asks
 * for it.
 */
#include "Source/Aircrafts/Instruments/ObjectivesDisplay.h"

#include "Engine/Localisation/TranslationService.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Label.h"

namespace Source::Aircrafts::Instruments {

void ObjectivesDisplay::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    Disable();
}

void ObjectivesDisplay::Enable() {
    GetSceneObject().SetActive(true);
}

void ObjectivesDisplay::Disable() {
    GetSceneObject().SetActive(false);
}

// With `andEnable` false a line can be written while hidden and revealed later by Enable. Without
// a label the text is dropped, but the object is still enabled on request.
void ObjectivesDisplay::SetText(std::string_view term, bool andEnable) {
    if (displayText) {
        displayText->SetText(::Engine::TranslationService::Instance().GetTranslation(term));
    }
    if (andEnable) {
        Enable();
    }
}

void ObjectivesDisplay::ClearText(bool andDisable) {
    if (displayText) {
        displayText->SetText("");
    }
    if (andDisable) {
        Disable();
    }
}

} // namespace Source::Aircrafts::Instruments
