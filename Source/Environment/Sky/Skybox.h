#pragma once

#include "Ovreline/Core/Actor.h"

namespace Source::Environment::Sky {

/// The sky behind a flight, spawned by the weather controller from the weather's day or night sky template.
/// Its layers that follow the aircraft and the camera come with the sky's elements.
class Skybox : public Ovreline::Core::Actor {};

} // namespace Source::Environment::Sky
