#pragma once

#include "Engine/Core/TimeSpan.h"
#include "Source/Saves/Data/IPersistentState.h"

namespace Source::Season {

/// The season pass as the game modes and screens reach it: a world subsystem that keeps the "seasonPassData"
/// chunk (one compound per season id and "activeSeasonId").
class ISeasonPassSubsystem : public Saves::Data::IPersistentState {
public:
    /// A season runs now (on the device's local clock).
    virtual bool IsActive() const = 0;
    /// How long until the next season starts; zero while one runs.
    virtual Engine::TimeSpan TimeUntilNext() const = 0;
    /// The gold pass of the running season is owned.
    virtual bool HasGoldPass() const = 0;
    /// The season offers a gold pass at all.
    virtual bool SeasonHasGoldPass() const = 0;
    /// The gold pass is owned until the season's end; publishes GoldPassActivatedEvent.
    virtual void ActivateGoldPass() = 0;
    /// The active season's end lies in the past.
    virtual bool IsExpired() const = 0;
    /// The active season holds rewards the player reached and has not claimed.
    virtual bool AreUnclaimedRewardsAvailable() const = 0;
    /// Moves on to the next season.
    virtual void ResetSeasonData() = 0;
};

} // namespace Source::Season
