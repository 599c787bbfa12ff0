#pragma once

#include "Source/Saves/Data/ISaveData.h"

namespace Source::Saves::Data {

/// A part of the game state that lives in the save-data view: restored from it at every scene start and stored
/// into it before the save is written (the base game mode calls both, in its fixed order).
class IPersistentState {
public:
    virtual ~IPersistentState() = default;
    virtual void RestoreSaveData(const ISaveData& saveData) = 0;
    virtual void StoreSaveData(ISaveData& saveData) = 0;
};

} // namespace Source::Saves::Data
