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
    /// Stars (the pilot's, in the save) and FlightQuality (the score's; 100 without one).
    std::vector<Property> Properties() override;

    /// The active aircraft's tank full, when it has a fuel system.
    void RefuelPlane();
    /// The active aircraft's fuel to 0, when it has a fuel system.
    void EmptyFuel();
    /// 1000 cash, the double-cash bonus considered.
    void AddMoney();
    /// The running mode's landing at the arrival airport.
    void ForceLandAtTargetAirport();
    /// The review prompt again, answered or not; transport flights only.
    void ShowRatingPanel();
    /// The translation's language; nothing stored.
    void German();
    void English();

private:
    Engine::Ref<FlightGameModeBase> gameMode;
};

} // namespace Source::System
