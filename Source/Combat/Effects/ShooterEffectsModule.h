#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Combat/Effects/ShooterEffectPool.h"
#include "Source/Combat/Events/ShooterEffectEvent.h"

#include <vector>

namespace Source::Combat::Effects {

/// Plays the effect each ShooterEffectEvent asks for from the first pool with a free effect of that type; an
/// event whose pool is all in use is dropped. Loads its pools at late begin-play, in order.
class ShooterEffectsModule : public Ovreline::Core::Components::ActorComponent {
public:
    std::vector<Engine::Ref<ShooterEffectPool>> pools;

    void BeginPlay() override;
    void LateBeginPlay() override;
    void PlayEffect(const Events::ShooterEffectEvent& event);

protected:
    void OnDestroyed() override;
};

} // namespace Source::Combat::Effects
