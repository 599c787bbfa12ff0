#pragma once

#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Environment/TimeOfDay.h"

namespace Source::Environment {

/// A scene part that looks different by day and by night: it sets itself up once, when it begins play, for the
/// flight calendar's time of day. Nothing changes it again during the scene.
class DayTimeAwareComponent : public Ovreline::Core::Components::ActorComponent {
public:
    void BeginPlay() override;
    virtual void SetupForDaytime(Environment::TimeOfDay timeOfDay) = 0;

protected:
    /// The running flight's weather has low visibility; false outside a flight.
    bool IsLowVisibility() const;
};

} // namespace Source::Environment
