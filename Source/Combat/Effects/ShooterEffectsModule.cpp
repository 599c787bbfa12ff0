/*
 * Turns effect events into pooled effects, listening from begin-play until the module is
 * destroyed.
 */
#include "Source/Combat/Effects/ShooterEffectsModule.h"

namespace Source::Combat::Effects {

void ShooterEffectsModule::BeginPlay() {
    ActorComponent::BeginPlay();
    Events::ShooterEffectEvent::Register(*this, &ShooterEffectsModule::PlayEffect);
}

void ShooterEffectsModule::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    for (const auto& pool : pools) {
        if (pool) {
            pool->LoadPool();
        }
    }
}

void ShooterEffectsModule::OnDestroyed() {
    Events::ShooterEffectEvent::Unregister(*this, &ShooterEffectsModule::PlayEffect);
    ActorComponent::OnDestroyed();
}

void ShooterEffectsModule::PlayEffect(const Events::ShooterEffectEvent& event) {
    for (const auto& pool : pools) {
        if (!pool || pool->GetEffectType() != event.EffectType()) {
            continue;
        }
        const auto effect = pool->Get();
        if (!effect) {
            // The search ends here even when the pool hands out nothing; later pools are not
            // tried.
            return;
        }
        // The end point and position must be set before activation, since activating starts the
        // effect and a trail takes its start from where the object stands.
        effect->Setup({event.TargetPosition().x, event.TargetPosition().y});
        effect->GetSceneObject().SetPosition({event.Position().x, event.Position().y});
        effect->SetSceneObjectActive(true);
        return;
    }
}

} // namespace Source::Combat::Effects
