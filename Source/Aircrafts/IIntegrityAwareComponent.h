#pragma once

#include <stdexcept>

namespace Source::Aircrafts {

enum class ComponentType { Engine = 0, FuelSystem = 1, Flaps = 2, LandingGear = 3 };
enum class ComponentIntegrity { Operational = 0, Failed = 1, Destroyed = 2 };

/// An aircraft part that can fail or be destroyed and be repaired again.
class IIntegrityAwareComponent {
public:
    virtual ~IIntegrityAwareComponent() = default;
    virtual ComponentIntegrity CurrentState() const = 0;
    virtual ComponentType Type() const = 0;
    virtual float Quality() const = 0;
    virtual void RepairComponent() = 0;
    virtual void FailComponent() = 0;
    virtual void DestroyComponent() = 0;
    /// Not available: throws.
    virtual void LowerQuality() {
        throw std::logic_error("Remove Quality is scheduled to be implemented at a later time. Avoid using it.");
    }
    virtual bool IsUnderStress() const = 0;
};

} // namespace Source::Aircrafts
