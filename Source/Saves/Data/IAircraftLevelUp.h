#pragma once

#include "Source/Saves/Data/ISaveableAircraft.h"

namespace Source::Saves::Data {

/// The game mode's level-up of an aircraft (which also pays the new level's collection power); the view asks for
/// it when a restored aircraft is unlocked but still at level 0.
class IAircraftLevelUp {
public:
    virtual ~IAircraftLevelUp() = default;
    virtual void HandleAircraftLevelUp(ISaveableAircraft& aircraft, bool deductParts) = 0;
};

} // namespace Source::Saves::Data
