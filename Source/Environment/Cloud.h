#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Physics/Collider.h"
#include "Ovreline/Core/Actor.h"

namespace Source::Aircrafts {
class VehicleController;
}

namespace Source::Environment {

/// One placed cloud: a trigger area that sets the aircraft's in-cloud state while the aircraft is inside it. A cloud
/// made without any collider gets a trigger box the size of its drawing.
class Cloud : public Ovreline::Core::Actor {
public:
    /// The aircraft that entered it; once set it is kept, so later entries are ignored (exits still clear).
    const ::Engine::Ref<Aircrafts::VehicleController>& Aircraft() const { return aircraft; }
    const ::Engine::Ref<::Engine::Collider>& CloudTriggerBox() const { return cloudTriggerBox; }
    /// The trigger area's width in whole metres; 0 before begin-play or without one.
    int SizeX() const;

    void BeginPlay() override;
    void OnOverlapBegin(::Engine::Collider& other) override;
    void OnOverlapEnd(::Engine::Collider& other) override;

protected:
    void OnCreated() override;

private:
    ::Engine::Ref<Aircrafts::VehicleController> aircraft;
    ::Engine::Ref<::Engine::Collider> cloudTriggerBox;
};

} // namespace Source::Environment
