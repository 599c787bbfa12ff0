/*
 * Paints the word and the lamp in one colour for each state and tolerates either being absent.
 */
#include "Source/Aircrafts/Instruments/TextIndicatorLight.h"

#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"

namespace Source::Aircrafts::Instruments {

void TextIndicatorLight::SetColor(::Engine::Color color) {
    if (label) {
        label->SetColor(color);
    }
    if (image) {
        image->SetColor(color);
    }
}

void TextIndicatorLight::SetLabel(std::string_view text) {
    // An unchanged text is not set again, so callers may pass the same one repeatedly.
    if (label && label->GetText() != text) {
        label->SetText(text);
    }
}

} // namespace Source::Aircrafts::Instruments
