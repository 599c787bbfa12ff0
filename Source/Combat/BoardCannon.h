#pragma once

#include "Engine/Core/Bounds.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/TimeSpan.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Scene/Layers.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Combat/FlightProjectilePool.h"

#include <functional>
#include <optional>

namespace Source::Combat {

/// The aircraft's on-board cannon at its nose: a ray-cast gun and pooled missiles, both fired along the cannon's
/// right axis. Late begin-play loads the missile pool (the pool's own begin-play load stays off).
class BoardCannon : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the aircraft templates in Content/Templates/AircraftTemplates.cpp.
    Engine::Ref<FlightProjectilePool> flightProjectilePool;
    float gunRateOfFire = 0.01f;     ///< seconds between two gun shots
    float missileRateOfFire = 1.25f; ///< seconds between two missiles
    Engine::LayerMask hitLayers;
    float bulletScanDistance = 250; ///< world units
    float nextGunShot = 0;          ///< seconds since the scene loaded

    /// Where a missile may fly before it counts as lost: the aircraft's hub hands the flight's bounds over.
    std::function<std::optional<Engine::Bounds>()> levelBounds;

    void LateBeginPlay() override;

    /// One ray of `bulletScanDistance`: what it hits first is hit when it can be; the trail always runs the full
    /// length. Nothing before `nextGunShot`.
    void ShootGun();
    /// A missile from the pool, when its wait is over and one is free.
    void ShootMissile();
    Engine::TimeSpan TimeUntilNextProjectile() const;

    /// The cannon's right axis, normalised; zero when it is (nearly) zero.
    Engine::Vec2 Direction() const;
};

} // namespace Source::Combat
