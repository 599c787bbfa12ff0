#pragma once

#include "Engine/Core/Ref.h"
#include "Source/System/DebugConsole.h"

namespace Source::System {

class FlightGameModeBase;

/// The debug console's options of a flight scene, registered by the flight game mode for its life.
class InGameCheats : public IOptionContainer {
public:
    explicit InGameCheats(Engine::Ref<FlightGameModeBase> mode) : gameMode(std::move(mode)) {}

    std::string ContainerName() const override { return "InGameCheats"; }
    std::vector<Action> Actions() override;

    /// The running mode's landing at the arrival airport.
    void ForceLandAtTargetAirport();
    /// 1000 cash, the double-cash bonus considered.
    void AddMoney();
    /// The active aircraft's fuel to 0, when it has a fuel system.
    void EmptyFuel();

private:
    Engine::Ref<FlightGameModeBase> gameMode;
};

} // namespace Source::System
