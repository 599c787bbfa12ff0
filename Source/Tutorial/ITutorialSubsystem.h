#pragma once

#include "Source/Saves/Data/IPersistentState.h"

namespace Source::Tutorial {

/// The menu tutorials as the game modes reach them: a world subsystem that keeps the completed tutorial ids
/// (ISaveData::CompletedTutorials); its store does nothing while it has no game mode.
class ITutorialSubsystem : public Saves::Data::IPersistentState {};

} // namespace Source::Tutorial
