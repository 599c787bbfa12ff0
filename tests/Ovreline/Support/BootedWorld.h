#pragma once

#include "Engine/Core/Object.h"
#include "Ovreline/Core/ActorTemplate.h"
#include "Ovreline/Core/GameMode.h"
#include "Ovreline/Core/Subsystems/WorldSubsystem.h"
#include "Ovreline/Core/World.h"
#include "tests/Support/HeadlessEngine.h"

#include <memory>
#include <vector>

namespace Tests {

/// A fresh engine and a world booted in its empty scene (a bare default game mode unless one is given).
class BootedWorld {
public:
    explicit BootedWorld(const Ovreline::Core::ActorTemplate<Ovreline::Core::GameMode>& gameMode = {},
                         const std::vector<std::shared_ptr<Ovreline::Core::Subsystems::WorldSubsystem>>& systems = {},
                         bool boot = true) {
        world->SetName("Test World");
        if (boot) {
            world->BootWorld(gameMode, systems);
        }
    }

    HeadlessEngine engine;
    std::shared_ptr<Ovreline::Core::World> world = Engine::Object::Create<Ovreline::Core::World>();
};

} // namespace Tests
