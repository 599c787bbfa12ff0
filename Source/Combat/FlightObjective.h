#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Combat/Effects/ShooterEffectType.h"
#include "Source/Tools/CurrencyType.h"

#include <cstdint>
#include <string>

namespace Source::Combat {

/// Something placed over the terrain that pays its reward once when collected: the collected event (the reward
/// doubled for a gun hit), its effect event, then its object is hidden at once and destroyed in the next frame.
class FlightObjective : public Ovreline::Core::Actor {
public:
    // Set by the objectives' templates in Content/Templates/CombatTemplates.cpp.
    Tools::CurrencyType rewardCurrencyType = Tools::CurrencyType::Cash;
    std::int32_t rewardAmount = 0;
    Effects::ShooterEffectType effectType = Effects::ShooterEffectType::None;
    bool isCollected = false;

    /// Once only: a second touch, hit or blast, even in the same physics step, does nothing.
    void Collect(bool doubleReward);
    /// Shows the named sprite in place of the objective's own picture; empty keeps it.
    virtual void OverrideGraphics(const std::string& sprite) = 0;

protected:
    void PlayEffects();

private:
    static Engine::Routine KillNextFrame(Engine::Ref<FlightObjective> objective);
};

} // namespace Source::Combat
