#pragma once

#include "Engine/Core/Ref.h"
#include "Source/System/DebugConsole.h"

namespace Source::System {

class FlightGameModeBase;

/// The debug console's failure switches of a flight scene: each fails one part of the flown aircraft and announces
/// it, as a random failure would. Registered by the flight game mode beside its cheats, for its life.
class DamageTestControls : public IOptionContainer {
public:
    explicit DamageTestControls(Engine::Ref<FlightGameModeBase> mode) : gameMode(std::move(mode)) {}

    std::string ContainerName() const override { return "DamageTestControls"; }
    std::vector<Action> Actions() override;

private:
    Engine::Ref<FlightGameModeBase> gameMode;
};

} // namespace Source::System
