#pragma once

#include "Ovreline/Core/World.h"

namespace Source::System {

/// The game's world, the one every scene copies (the configuration's "defaultWorldTemplate"). Its shutdown also
/// drops every event subscription, so no handler of the scene being left runs in the next one, and trims the
/// number-text cache of the texts the old scene alone used.
class SkyvoraWorld : public Ovreline::Core::World {
public:
    SkyvoraWorld();
    SkyvoraWorld(const SkyvoraWorld& other);
    ~SkyvoraWorld() override;

    void ShutdownWorld() override;
};

} // namespace Source::System
