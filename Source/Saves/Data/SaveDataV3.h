#pragma once

#include "Source/Saves/Data/SaveDataV2.h"

namespace Source::Saves::Data {

/// The view of save format 3: format 2's chunks plus "seasonPassData", "shopData" and "questsData", the
/// currencies in the "currencies" compound of "playerData" and the daily tasks in "dailyTasks" of "taskData".
class SaveDataV3 : public SaveDataV2 {
public:
    /// A new game: format 2's new-game values and three empty chunks more.
    SaveDataV3();
    /// As format 2's, then the three chunks of format 3 from the file, or empty ones.
    explicit SaveDataV3(Source::Saves::Model::SaveFile& saveFile);

    std::int32_t Version() const override { return 3; }
    std::string_view TypeName() const override { return "SaveDataV3"; }

    std::shared_ptr<Engine::NbtCompound> DailyTaskData() const override;
    void SetDailyTaskData(std::shared_ptr<Engine::NbtCompound> value) override;
    /// Takes "dailyTasks" out of "taskData" and gives it; none when there is none.
    std::shared_ptr<Engine::NbtCompound> TakeDailyTaskData();
    void SaveCurrency(Source::Tools::CurrencyType currencyType, std::int32_t amount) override;
    std::int32_t GetCurrency(Source::Tools::CurrencyType currencyType) const override;
    /// Format 2's six chunks, then "seasonPassData", "shopData", "questsData".
    void StoreSaveData(Source::Saves::Model::SaveFile& saveFile) override;
};

} // namespace Source::Saves::Data
