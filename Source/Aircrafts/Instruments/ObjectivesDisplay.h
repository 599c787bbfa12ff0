#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Instruments/Instrument.h"

#include <string_view>

namespace Engine {
class Label;
}

namespace Source::Aircrafts::Instruments {

/// The in-flight tutorial's line of what to do next; hidden until the tutorial writes to it.
class ObjectivesDisplay : public Instrument {
public:
    ::Engine::Ref<::Engine::Label> displayText;

    /// The base's, then hidden.
    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void Enable() override;
    void Disable() override;
    /// Shows the translation of `term`.
    void SetText(std::string_view term, bool andEnable);
    void ClearText(bool andDisable);
};

} // namespace Source::Aircrafts::Instruments
