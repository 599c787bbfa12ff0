#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Instruments/IndicatorLight.h"

#include <string_view>

namespace Engine {
class Image;
class Label;
} // namespace Engine

namespace Source::Aircrafts::Instruments {

/// A warning light that is a word (and a lamp beside it, when there is one) in the colour of its state.
class TextIndicatorLight : public IndicatorLight {
public:
    // Set by the cockpit template.
    ::Engine::Ref<::Engine::Label> label;
    ::Engine::Ref<::Engine::Image> image;
    ::Engine::Color offColor;
    ::Engine::Color onColor;
    ::Engine::Color criticalColor;

    void CommandOnState() override { SetColor(onColor); }
    void CommandOff() override { SetColor(offColor); }
    void CommandCriticalState() override { SetColor(criticalColor); }

    void SetColor(::Engine::Color color);
    void SetLabel(std::string_view text);
};

} // namespace Source::Aircrafts::Instruments
