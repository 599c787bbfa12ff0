#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Source/Environment/DayTimeAwareComponent.h"

#include <memory>

namespace Source::Environment {

/// Gives a renderer its night material at night and its day material otherwise.
class DayTimeAwareMaterialSwap : public DayTimeAwareComponent {
public:
    Engine::Ref<Engine::Renderer> rendererHandle;
    std::shared_ptr<Engine::Material> dayTimeMaterial;
    std::shared_ptr<Engine::Material> nightTimeMaterial;

    void SetupForDaytime(Environment::TimeOfDay timeOfDay) override;
};

} // namespace Source::Environment
