#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/VectorSprite.h"
#include "Source/Environment/DayTimeAwareComponent.h"

#include <memory>

namespace Source::Environment {

/// Gives a sprite renderer its night sprite at night and its day sprite otherwise.
class DayTimeAwareSpriteSwap : public DayTimeAwareComponent {
public:
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    std::shared_ptr<const Engine::VectorSprite> dayTimeSprite;
    std::shared_ptr<const Engine::VectorSprite> nightTimeSprite;

    void SetupForDaytime(Environment::TimeOfDay timeOfDay) override;
};

} // namespace Source::Environment
