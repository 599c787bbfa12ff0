#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/System/Shooter/ShootableSpawner.h"

namespace Content::Templates {

inline constexpr const char* BalloonTemplate = "Balloon";
inline constexpr const char* HoopTemplate = "Hoop";
inline constexpr const char* MissileTemplate = "Missile";

/// Registers the objectives, the missile and the shot, pop and explosion effects.
void RegisterCombatTemplates();

/// The board cannon on a child of an aircraft's root at `nose` (the aircraft's own space), with its pool of
/// missiles, which the cannon loads.
void AddBoardCannon(Engine::SceneObject& aircraft, Engine::Vec2 nose);

/// A flight mode's objective spawner (balloons only) and its effects module with one pool per effect type.
/// Returns the spawner.
Engine::Ref<Source::System::Shooter::ShootableSpawner> AddShooterParts(Engine::SceneObject& mode);

} // namespace Content::Templates
