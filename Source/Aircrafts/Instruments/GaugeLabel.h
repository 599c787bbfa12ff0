#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/Component.h"

#include <string_view>

namespace Engine {
class Label;
}

namespace Source::Aircrafts::Instruments {

/// One number on a dial, on the root of the dial's label template.
class GaugeLabel : public ::Engine::Component {
public:
    ::Engine::Ref<::Engine::Label> label;

    /// The text, then the label's place under the dial's label root.
    void Set(std::string_view text, ::Engine::Vec2 localPosition);
};

} // namespace Source::Aircrafts::Instruments
