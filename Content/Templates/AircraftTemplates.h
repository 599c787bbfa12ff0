#pragma once

#include "Engine/Render/VectorSpriteRegistry.h"

namespace Content::Templates {

/// Registers every aircraft of the aircraft library as a template under its tuning asset's name: the rigid body,
/// the body and wheel colliders, the centre-of-mass marker, the drawing with its gear legs and propellers, and the
/// flight modules, all filled from the tuning. Drawings come from `sprites`.
void RegisterAircraftTemplates(const Engine::VectorSpriteRegistry& sprites);

} // namespace Content::Templates
