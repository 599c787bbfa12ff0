#pragma once

#include "Source/Saves/Data/ISaveData.h"

#include <memory>

namespace Source::Saves::Factories {

/// Makes the save-data view of one save format version.
class ISaveDataFactory {
public:
    virtual ~ISaveDataFactory() = default;

    /// The view read from an opened save file while it holds its bytes; a fresh view when the file is not loaded.
    /// Throws what reading the chunks throws.
    virtual std::shared_ptr<Source::Saves::Data::ISaveData> Get(Source::Saves::Model::SaveFile& saveFile) = 0;
    /// A fresh view with the new-game values of its version.
    virtual std::shared_ptr<Source::Saves::Data::ISaveData> Get() = 0;
};

} // namespace Source::Saves::Factories
