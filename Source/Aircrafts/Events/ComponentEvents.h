#pragma once

#include "Ovreline/Tools/Events/Event.h"
#include "Source/Aircrafts/IIntegrityAwareComponent.h"

namespace Source::Aircrafts::Events {

/// A part of the aircraft failed (degraded, still there).
class ComponentFailedEvent : public Ovreline::Tools::Events::Event<ComponentFailedEvent> {
public:
    explicit ComponentFailedEvent(ComponentType type) : Type(type) {}
    const ComponentType Type;
};

/// A part of the aircraft was destroyed.
class ComponentDestroyedEvent : public Ovreline::Tools::Events::Event<ComponentDestroyedEvent> {
public:
    explicit ComponentDestroyedEvent(ComponentType type) : Type(type) {}
    const ComponentType Type;
};

} // namespace Source::Aircrafts::Events
