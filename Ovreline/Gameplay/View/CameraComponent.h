#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/VirtualCamera.h"
#include "Ovreline/Core/Components/ActorComponent.h"

namespace Ovreline::Gameplay::View {

/// One virtual camera of an actor, on the component's own scene object, switched on or off by priority: the
/// camera manager switches its view target's on (priority 1) and the previous one off (priority -1, disabled).
/// Every camera component starts switched off at begin-play.
class CameraComponent : public Core::Components::ActorComponent {
public:
    /// The virtual camera on this object; empty before begin-play when the object has none.
    Engine::Ref<Engine::VirtualCamera> CameraHandle() const { return cameraHandle; }

    /// Takes the object's virtual camera (adding a default one, with a warning, when there is none), then
    /// switches it off.
    void BeginPlay() override;
    /// Disabled, priority -1.
    void DisableCamera();
    /// Enabled, priority `priorityMargin` + 1.
    void EnableCamera(int priorityMargin);

private:
    Engine::VirtualCamera& Camera();

    Engine::Ref<Engine::VirtualCamera> cameraHandle;
};

} // namespace Ovreline::Gameplay::View
