/*
 * Writes a dial's number and moves its object into place; without a label only the position is
 * set.
 */
#include "Source/Aircrafts/Instruments/GaugeLabel.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Label.h"

namespace Source::Aircrafts::Instruments {

void GaugeLabel::Set(std::string_view text, ::Engine::Vec2 localPosition) {
    if (label) {
        label->SetText(text);
    }
    GetSceneObject().SetLocalPosition(localPosition);
}

} // namespace Source::Aircrafts::Instruments
