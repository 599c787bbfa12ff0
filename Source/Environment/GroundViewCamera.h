#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"

namespace Engine {
class SceneObject;
}

namespace Source::Environment {

/// Keeps its camera over the ground under the player's aircraft, at a fixed height.
class GroundViewCamera : public Ovreline::Core::Components::ActorComponent {
public:
    /// Metres above the ground line.
    float height = 3;

    GroundViewCamera();
    const ::Engine::Ref<::Engine::SceneObject>& Aircraft() const { return aircraft; }

    void BeginPlay() override;
    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;

private:
    void FindAircraft();

    ::Engine::Ref<::Engine::SceneObject> aircraft;
};

} // namespace Source::Environment
