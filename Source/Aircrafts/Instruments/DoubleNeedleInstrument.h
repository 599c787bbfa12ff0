#pragma once

#include "Source/Aircrafts/Instruments/SingleNeedleInstrument.h"

namespace Source::Aircrafts::Instruments {

/// A dial with a second needle over the same face.
class DoubleNeedleInstrument : public SingleNeedleInstrument {
public:
    ::Engine::Ref<::Engine::SceneObject> secondaryNeedle;
};

} // namespace Source::Aircrafts::Instruments
