#pragma once

#include "Content/Scenes/ScriptedFlight.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/SceneObject.h"

namespace Content::Scenes {

/// The parts of the backdrop a caller may want to move.
struct CoastBackdrop {
    Engine::Ref<Engine::SceneObject> aircraft;
    Engine::Ref<ScriptedFlight> flight;
};

/// The world backdrop, built into the scene being built (or the active scene): sky, clouds, far and near hills,
/// sea, shore, the airport with runway, tower and terminal; an airliner in the airline's colour with its name,
/// engine trail and navigation lights, climbing out over the coast on a loop; the main camera following it.
/// Drawings come from `sprites`; a missing one is logged as a warning and left out.
CoastBackdrop BuildCoastBackdrop(const Engine::VectorSpriteRegistry& sprites);

} // namespace Content::Scenes
