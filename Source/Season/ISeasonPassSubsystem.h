#pragma once

#include "Source/Saves/Data/IPersistentState.h"

namespace Source::Season {

/// The season pass as the game modes reach it: a world subsystem that keeps the "seasonPassData" chunk (one
/// compound per season id and "activeSeasonId").
class ISeasonPassSubsystem : public Saves::Data::IPersistentState {
public:
    /// Whether the season has started and not expired, on the device's local clock; no season is never active.
    virtual bool IsSeasonActive() const { return false; }
};

} // namespace Source::Season
