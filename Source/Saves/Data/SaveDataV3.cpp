/*
 * Adds three chunks and two nested compounds to the base view. Both constructors run the base one
 * first and then fill the extra chunks, so these are in place before a caller sees the object.
 * Daily tasks and currencies have no chunk of their own: they live inside the base's task and
 * player chunks, and so reach the file when the core chunks are stored.
 */
#include "Source/Saves/Data/SaveDataV3.h"

#include "Source/Saves/Data/SaveTags.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Tools/CurrencyExtensions.h"

namespace Source::Saves::Data {

using Engine::NbtCompound;
using Source::Tools::CurrencyExtensions;
using Source::Tools::CurrencyType;

namespace {

std::shared_ptr<NbtCompound> Empty(std::string_view id) {
    return std::make_shared<NbtCompound>(id);
}

} // namespace

SaveDataV3::SaveDataV3() {
    SetExtraChunks(Empty("seasonPassData"), Empty("shopData"), Empty("questsData"));
}

// The base has already turned a file that is not loaded into a new game, so this branch must not
// ask it for chunks.
SaveDataV3::SaveDataV3(Source::Saves::Model::SaveFile& saveFile) : SaveDataV2(saveFile) {
    if (!saveFile.Loaded()) {
        SetExtraChunks(Empty("seasonPassData"), Empty("shopData"), Empty("questsData"));
        return;
    }
    std::shared_ptr<NbtCompound> seasonPass = ChunkOrEmpty(saveFile, "seasonPassData");
    std::shared_ptr<NbtCompound> shop = ChunkOrEmpty(saveFile, "shopData");
    SetExtraChunks(std::move(seasonPass), std::move(shop), ChunkOrEmpty(saveFile, "questsData"));
}

// With no stored tasks the caller gets a detached compound: changes to it are lost unless it is
// handed to SetDailyTaskData.
std::shared_ptr<NbtCompound> SaveDataV3::DailyTaskData() const {
    std::shared_ptr<NbtCompound> tasks = TaskData()->Get<NbtCompound>("dailyTasks");
    return tasks ? tasks : Empty("dailyTasks");
}

void SaveDataV3::SetDailyTaskData(std::shared_ptr<NbtCompound> value) {
    SaveTags::RequireName(value, "dailyTasks", "SetDailyTaskData");
    TaskData()->Set(std::move(value));
}

std::shared_ptr<NbtCompound> SaveDataV3::TakeDailyTaskData() {
    std::shared_ptr<NbtCompound> tasks = TaskData()->Get<NbtCompound>("dailyTasks");
    // The local pointer keeps the compound alive once the parent drops it.
    if (tasks) {
        TaskData()->Remove("dailyTasks");
    }
    return tasks;
}

// The compound is created on the first save of a currency, so until then GetCurrency answers with
// defaults.
void SaveDataV3::SaveCurrency(CurrencyType currencyType, std::int32_t amount) {
    std::shared_ptr<NbtCompound> currencies = PlayerData()->Get<NbtCompound>("currencies");
    if (!currencies) {
        currencies = Empty("currencies");
        PlayerData()->Add(currencies);
    }
    SaveTags::SetIntTag(*currencies, CurrencyExtensions::ToName(currencyType), amount);
}

std::int32_t SaveDataV3::GetCurrency(CurrencyType currencyType) const {
    if (std::shared_ptr<NbtCompound> currencies = PlayerData()->Get<NbtCompound>("currencies")) {
        // The test is on the tag's presence, not the amount, so a stored 0 is returned as 0 and
        // not replaced by the default.
        if (std::optional<std::int32_t> amount =
                currencies->GetValue<Engine::NbtInt>(CurrencyExtensions::ToName(currencyType))) {
            return *amount;
        }
    }
    return CurrencyExtensions::GetDefaultValue(currencyType);
}

void SaveDataV3::StoreSaveData(Source::Saves::Model::SaveFile& saveFile) {
    StoreCoreChunks(saveFile);
    saveFile.Add(SeasonPassData());
    saveFile.Add(ShopData());
    saveFile.Add(QuestsData());
}

} // namespace Source::Saves::Data
