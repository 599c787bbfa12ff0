#pragma once

#include "Source/Saves/Data/ISaveData.h"

#include <memory>

namespace Source::Saves::Migrations {

/// One step of bringing older save data forward: the data of one version in, the data of a higher version out.
class ISaveMigrator {
public:
    virtual ~ISaveMigrator() = default;

    /// A view of a higher version than `source`'s; throws SaveMigrationException for a view of another version
    /// than the step expects. The result may share compounds with `source`.
    virtual std::shared_ptr<Source::Saves::Data::ISaveData>
    Migrate(std::shared_ptr<Source::Saves::Data::ISaveData> source) = 0;
};

} // namespace Source::Saves::Migrations
