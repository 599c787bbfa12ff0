#include "Engine/Core/Log.h"
#include "Engine/Device/DataFolder.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Factories/SaveDataFactory.h"
#include "Source/Saves/SaveSystem.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>

using Source::Saves::SaveSystem;

namespace {

/// A data folder of its own for as long as the benchmark runs.
struct BenchFolder {
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyvora-save-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        Engine::DataFolder::Set(path);
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    }
    ~BenchFolder() {
        Engine::DataFolder::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

std::shared_ptr<SaveSystem> Configured() {
    auto system = Engine::Object::Create<SaveSystem>();
    system->saveDataFactories = {{4, std::make_shared<Source::Saves::Factories::SaveDataV4Factory>()}};
    return system;
}

// A player far into the game: 200 aircraft, three maps of 150 routes, a filled profile.
void WriteLateGameSave() {
    std::shared_ptr<SaveSystem> system = Configured();
    system->LoadFile();
    auto& view = dynamic_cast<Source::Saves::Data::SaveDataV4&>(*system->SaveData());
    view.SetAirlineName("Vorn Air");
    view.SetMilesTraveled(123456.5f);
    view.SetCompletedTutorials({"hangar", "routes", "shop", "season"});
    Source::Saves::Data::AircraftSaveMap aircraft;
    for (int id = 1; id <= 200; ++id) {
        auto status = std::make_shared<Source::Data::AircraftSaveStatus>();
        status->name = fmt::format("Aircraft Model {}", id);
        status->currentLevel = id % 7;
        aircraft.Put(id, status);
    }
    view.SetAircraftSaves(aircraft);
    for (const char* mapId : {"Greece", "Germany", "Colorado"}) {
        auto routes = std::make_shared<Engine::NbtCompound>(mapId);
        for (int route = 0; route < 150; ++route) {
            auto saved = std::make_shared<Engine::NbtCompound>(fmt::format("5f0c2b9e-1d3a-4c6b-9e7f-{:012}", route));
            saved->SetFloat("personalBestQuality", 0.87f);
            saved->SetInt("bestAwardedStars", 3);
            saved->SetLong("dateOfPb", 0x48D9A1B2C3D4E5F6);
            routes->Add(saved);
        }
        view.MapData()->Add(routes);
    }
    for (auto type : Source::Tools::AllCurrencies) {
        view.SaveCurrency(type, 98765);
    }
    system->SaveFile();
}

void BM_SaveSystemLoadLateGameSave(benchmark::State& state) {
    BenchFolder folder;
    WriteLateGameSave();
    std::shared_ptr<SaveSystem> system = Configured();
    for (auto _ : state) {
        system->LoadFile();
        benchmark::DoNotOptimize(system->SaveData().get());
    }
    state.counters["saveBytes"] = static_cast<double>(std::filesystem::file_size(SaveSystem::SaveFileLocation()));
}
BENCHMARK(BM_SaveSystemLoadLateGameSave);

void BM_SaveSystemWriteLateGameSave(benchmark::State& state) {
    BenchFolder folder;
    WriteLateGameSave();
    std::shared_ptr<SaveSystem> system = Configured();
    system->LoadFile();
    for (auto _ : state) {
        system->SaveFile();
    }
}
BENCHMARK(BM_SaveSystemWriteLateGameSave);

} // namespace
