#pragma once

#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Model/SaveFile.h"

#include <memory>

namespace Tests {

/// The save file in the data folder, read back as the game would; null when there is none to open.
inline std::unique_ptr<Source::Saves::Data::SaveDataV4> ReadSave() {
    Source::Saves::Model::SaveFile file(4);
    return file.Open() ? std::make_unique<Source::Saves::Data::SaveDataV4>(file) : nullptr;
}

} // namespace Tests
