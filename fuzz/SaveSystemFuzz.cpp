// Loads the bytes as the save file through the save system, reads every member of the view it gives, and saves
// it again. The load and the save may only report failures, never throw; a member may throw only the errors of a
// tag that does not fit (NbtError, a date out of range). The save is refused for lack of space, so the folder
// holds nothing but what the load left, and it is emptied after every run.
#include "Engine/Core/EngineError.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileSystem.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Factories/SaveDataFactory.h"
#include "Source/Saves/SaveSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

std::filesystem::path folder;

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

template <class Read>
void Member(Read read) {
    try {
        read();
    } catch (const Engine::NbtError&) {
    } catch (const Engine::EngineError&) {
    }
}

void ReadEveryMember(Source::Saves::Data::SaveDataV4& view) {
    Member([&] { view.MilesTraveled(); });
    Member([&] { view.AirlineName(); });
    Member([&] { view.AirlineIcon(); });
    Member([&] { view.AirlineIconColor(); });
    Member([&] { view.CurrentLocation(); });
    Member([&] { view.SuccessfulFlights(); });
    Member([&] { view.WaterLands(); });
    Member([&] { view.CompletedDailyTasks(); });
    Member([&] { view.CurrentMap(); });
    Member([&] { view.Day(); });
    Member([&] { view.DayTime(); });
    Member([&] { view.UnlockedMaps(); });
    Member([&] { view.GiftOpened(); });
    Member([&] { view.LocationsDailyMissions(); });
    Member([&] { view.DateOfLastDailyMission(); });
    Member([&] { view.CurrentAircraftPackages(); });
    Member([&] { view.AircraftPackagesBought(); });
    Member([&] { view.DateOfLastAircraftPackageGeneration(); });
    Member([&] { view.DateOfFreeCrateGeneration(); });
    Member([&] { view.IsFreeCrateClaimed(); });
    Member([&] { view.AvailableFreeCrates(); });
    Member([&] { view.CompletedTutorials(); });
    Member([&] { view.Stars(); });
    Member([&] { view.Reviewed(); });
    Member([&] { view.DailyTaskData(); });
    Member([&] { view.LocationsInCountries(); });
    Member([&] { view.GenerateDailyMission(); });
    Member([&] { view.DateOfLastTaskReset(); });
    for (Source::Tools::CurrencyType type : Source::Tools::AllCurrencies) {
        Member([&] { view.GetCurrency(type); });
        Member([&] { view.SaveCurrency(type, 1); });
    }
    for (const auto& [id, status] : view.AircraftSaves().Entries()) {
        Member([&, entry = status] { entry->DateOfCrash(); });
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyvora-save-system-fuzz-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    std::atexit(RemoveFolder);
    Engine::DataFolder::Set(folder);
    Engine::FileSystem::SetFreeSpaceOverrideForTests(0);
    Engine::SetStackTracesEnabled(false);
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(Source::Saves::SaveSystem::SaveFileLocation(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto system = Engine::Object::Create<Source::Saves::SaveSystem>();
    system->saveDataFactories = {{4, std::make_shared<Source::Saves::Factories::SaveDataV4Factory>()}};
    system->LoadFile();
    if (auto* view = dynamic_cast<Source::Saves::Data::SaveDataV4*>(system->SaveData().get())) {
        ReadEveryMember(*view);
    }
    system->SaveFile();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::remove(entry.path());
    }
    return 0;
}
