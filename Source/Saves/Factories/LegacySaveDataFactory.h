#pragma once

#include "Source/Saves/Factories/ISaveDataFactory.h"

#include <filesystem>

namespace Source::Saves::Factories {

/// Reads the legacy save file of the game's first releases into the version-0 view. The file stays where it is:
/// the save system moves it to its backup name once the imported game has been saved (`MoveFile`).
class LegacySaveDataFactory final : public ISaveDataFactory {
public:
    /// "Vorn_savefile.dat" in the data folder.
    static std::filesystem::path SaveFileLocation();

    /// The record of the legacy file (the NBT save is not used), `IsFirstTimePlayer` false. No file, or an empty
    /// one, gives a fresh record; an unreadable one too, after an error log and a LoadingSaveFailedEvent.
    std::shared_ptr<Source::Saves::Data::ISaveData> Get(Source::Saves::Model::SaveFile& saveFile) override;
    /// A fresh record.
    std::shared_ptr<Source::Saves::Data::ISaveData> Get() override;

    /// Moves the legacy file to "Vorn_savefile.dat.backup"; an older backup is first renamed with its time stamp
    /// ("-yy-MM-dd-HH-mm-ss", then "-2", "-3"... when that is taken), so no backup is ever written over. False,
    /// with a warning, when it could not.
    static bool MoveFile();
};

} // namespace Source::Saves::Factories
