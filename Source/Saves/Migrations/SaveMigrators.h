#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/TimeSpan.h"
#include "Source/Saves/Migrations/ISaveMigrator.h"

#include <functional>
#include <optional>
#include <string>

namespace Source::Saves::Migrations {

/// The legacy record to format 1: its values and lists into the four chunks, and one aircraft status per entry
/// of its per-aircraft lists, filed under id entry + 1 (the first always owned). An entry a shorter list lacks
/// reads as false or a full tank.
class LegacyToV1Migrator final : public ISaveMigrator {
public:
    std::shared_ptr<Source::Saves::Data::ISaveData>
    Migrate(std::shared_ptr<Source::Saves::Data::ISaveData> source) override;
};

/// Format 1 to 2: the cash moves from "tokens" to "cash" (raised by 600 when below 600; "tokens" keeps the old
/// value), the stars to "playerData", the upgrades to two flags. A missing upgrade entry reads as not bought.
class V1ToV2Migrator final : public ISaveMigrator {
public:
    std::shared_ptr<Source::Saves::Data::ISaveData>
    Migrate(std::shared_ptr<Source::Saves::Data::ISaveData> source) override;
};

/// Format 2 to 3: the currencies into "currencies" (tokens + 50), the three task slots into "dailyTasks" (a tag
/// that repeats an earlier slot's is skipped with a warning), the device's four old settings into "playerPrefs";
/// the format-2 "playerPrefs" is not carried. The result counts as a returning player's.
class V2ToV3Migrator final : public ISaveMigrator {
public:
    std::shared_ptr<Source::Saves::Data::ISaveData>
    Migrate(std::shared_ptr<Source::Saves::Data::ISaveData> source) override;
};

/// The season a migrated season pass goes into.
struct MigrationSeason {
    std::string id;
    Engine::DateTime start;
    Engine::TimeSpan duration;
};

/// Format 3 to 4: the shop flags into "nonConsumables", the daily tasks, the currencies and the season pass
/// (into the season `season` gives; a gold pass keeps its end, the season's start plus its duration).
class V3ToV4Migration final : public ISaveMigrator {
public:
    std::shared_ptr<Source::Saves::Data::ISaveData>
    Migrate(std::shared_ptr<Source::Saves::Data::ISaveData> source) override;

    /// The season of the running game, asked once per migration; none (or no function): the season pass is not
    /// carried, with a warning.
    std::function<std::optional<MigrationSeason>()> season;
};

} // namespace Source::Saves::Migrations
