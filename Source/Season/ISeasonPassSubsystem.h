#pragma once

#include "Source/Saves/Data/IPersistentState.h"

namespace Source::Season {

/// The season pass as the game modes reach it: a world subsystem that keeps the "seasonPassData" chunk (one
/// compound per season id and "activeSeasonId").
class ISeasonPassSubsystem : public Saves::Data::IPersistentState {};

} // namespace Source::Season
