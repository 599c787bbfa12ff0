#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Data/AircraftTuning.h"

namespace Source::Aircrafts {

class VehicleController;

/// Holds a vertical speed by adding a pitch torque; engaged while its tick is enabled.
class Autopilot : public Ovreline::Core::Components::ActorComponent {
public:
    // Set by the aircraft templates in Content/Templates/AircraftTemplates.cpp from the tuning.
    ::Engine::Ref<VehicleController> aircraft;
    Data::AircraftAutopilotTuning tuning;
    float targetVerticalSpeed = 0; ///< m/s

    bool IsEngaged() const;
    float TargetVerticalSpeed() const { return targetVerticalSpeed; }
    void ChangeVerticalSpeed(float add) { targetVerticalSpeed += add; }
    void SetEngageAutoPilot(bool enable) { SetEnableTick(enable); }
    /// The steer of one tick, before the pawn's scaling (mirrored for an aircraft facing left).
    float Steer() const;

    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
};

} // namespace Source::Aircrafts
