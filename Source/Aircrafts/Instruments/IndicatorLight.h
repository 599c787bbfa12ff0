#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"

#include <string>

namespace Source::Aircrafts::Instruments {

enum class IndicatorStatus { None = 0, Off = 1, On = 2, Critical = 3 };
enum class FuelStatus { Ok = 0, Low = 1, Empty = 2, Leak = 3 };

/// One warning light, driven by the cockpit's light assembly.
class IndicatorLight : public ::Engine::Component {
public:
    virtual void CommandOnState() = 0;
    virtual void CommandOff() = 0;
    virtual void CommandCriticalState() = 0;
};

/// A warning light as the cockpit template lists it, with the state it last showed.
struct ControlUnit {
    IndicatorStatus currentStatus = IndicatorStatus::None;
    ::Engine::Ref<IndicatorLight> indicator;
};

/// The fuel light, with its texts for the three fuel warnings.
struct FuelControlUnit : ControlUnit {
    FuelStatus fuelStatus = FuelStatus::Ok;
    std::string lowFuelText;
    std::string noFuelText;
    std::string fuelLeakText;
};

} // namespace Source::Aircrafts::Instruments
