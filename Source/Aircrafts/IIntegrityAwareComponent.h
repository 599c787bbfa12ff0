#pragma once

#include <stdexcept>

namespace Source::Aircrafts {

enum class ComponentType { Engine = 0, FuelSystem = 1, Flaps = 2, LandingGear = 3 };
enum class ComponentIntegrity { Operational = 0, Failed = 1, Destroyed = 2 };

/// A part's integrity: its state and how well it works.
class PartIntegrity {
public:
    ComponentIntegrity State() const { return state; }
    /// 0..1: 1 once repaired, 0.45 failed, 0 destroyed (and before the first repair).
    float Quality() const { return quality; }
    bool Is(ComponentIntegrity value) const { return state == value; }
    void Repair() { Set(ComponentIntegrity::Operational, 1); }
    void Fail() { Set(ComponentIntegrity::Failed, 0.45f); }
    void Destroy() { Set(ComponentIntegrity::Destroyed, 0); }

private:
    void Set(ComponentIntegrity value, float share) {
        state = value;
        quality = share;
    }

    ComponentIntegrity state = ComponentIntegrity::Operational;
    float quality = 0;
};

/// An aircraft part that can fail or be destroyed and be repaired again. A part that does more on a change
/// overrides the change and calls the base first.
class IIntegrityAwareComponent {
public:
    virtual ~IIntegrityAwareComponent() = default;
    ComponentIntegrity CurrentState() const { return integrity.State(); }
    float Quality() const { return integrity.Quality(); }
    virtual ComponentType Type() const = 0;
    virtual void RepairComponent() { integrity.Repair(); }
    virtual void FailComponent() { integrity.Fail(); }
    virtual void DestroyComponent() { integrity.Destroy(); }
    /// Not available: throws.
    virtual void LowerQuality() {
        throw std::logic_error("Remove Quality is scheduled to be implemented at a later time. Avoid using it.");
    }
    virtual bool IsUnderStress() const = 0;

protected:
    PartIntegrity integrity;
};

} // namespace Source::Aircrafts
