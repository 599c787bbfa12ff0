#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/TimeSpan.h"
#include "Ovreline/Tools/ActorPool.h"
#include "Source/Combat/FlightProjectile.h"

namespace Source::Combat {

/// The cannon's missiles, handed out no more often than once per `rateOfFire`; the wait starts only when a
/// missile is handed out, so an empty pool does not restart it.
class FlightProjectilePool : public Ovreline::Tools::ActorPool<FlightProjectile> {
public:
    float rateOfFire = 0;            ///< seconds between two hand-outs
    float nextPossibleRetrieval = 0; ///< seconds since the scene loaded

    void BeginPlay() override;
    /// The first free missile, or none.
    Engine::Ref<FlightProjectile> GetFromPool();
    bool CanGetFromPool() const;
    /// Zero once a missile may be handed out.
    Engine::TimeSpan TimeUntilNext() const;
};

} // namespace Source::Combat
