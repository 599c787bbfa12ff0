#pragma once

#include "Source/Saves/Data/IPersistentState.h"

namespace Source::Quests {

/// The quest lines as the game modes reach them: a world subsystem that keeps the "questCollections" compound of
/// the "questsData" chunk.
class IQuestsSubsystem : public Saves::Data::IPersistentState {};

} // namespace Source::Quests
