#pragma once

#include "Ovreline/Core/Actor.h"

namespace Source::Environment {

/// Places the flight's clouds along the level; the clouds themselves come with their own drawings.
class CloudMaker : public Ovreline::Core::Actor {
public:
    /// Places the clouds of the flight's weather (none yet).
    void CreateClouds() {}
};

} // namespace Source::Environment
