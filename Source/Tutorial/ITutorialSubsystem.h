#pragma once

#include "Source/Saves/Data/IPersistentState.h"

namespace Source::Tutorial {

/// The menu tutorials as the game modes reach them: a world subsystem that keeps the completed tutorial ids
/// (ISaveData::CompletedTutorials); its store does nothing while it has no game mode.
class ITutorialSubsystem : public Saves::Data::IPersistentState {
public:
    /// A menu tutorial is under way: the menu keeps the player in it instead of starting a flight.
    virtual bool HasActiveTutorial() const = 0;
};

} // namespace Source::Tutorial
