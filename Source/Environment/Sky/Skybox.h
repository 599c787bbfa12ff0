#pragma once

#include "Ovreline/Core/Actor.h"

namespace Source::Environment::Sky {

/// The sky behind a flight, spawned by the weather controller from the weather's day or night sky template. At
/// its late begin-play it prepares every sky element below it with the flight's aircraft.
class Skybox : public Ovreline::Core::Actor {
public:
    void LateBeginPlay() override;
};

} // namespace Source::Environment::Sky
