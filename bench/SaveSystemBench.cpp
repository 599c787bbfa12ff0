#include "bench/BenchSave.h"

#include <benchmark/benchmark.h>
#include <filesystem>

using Source::Saves::SaveSystem;

namespace {

// Puts the save to time into the bench folder: the file SKYVORA_BENCH_SAVE names, or the built-in late-game save.
void PlaceSave() {
    if (auto file = Bench::SaveFileFromEnvironment()) {
        std::filesystem::copy_file(*file, SaveSystem::SaveFileLocation(),
                                   std::filesystem::copy_options::overwrite_existing);
    } else {
        Bench::WriteLateGameSave();
    }
}

void CountSaveBytes(benchmark::State& state) {
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(SaveSystem::SaveFileLocation()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
    state.counters["saveBytes"] = static_cast<double>(bytes);
}

void LoadSave(benchmark::State& state) {
    Bench::BenchFolder folder;
    PlaceSave();
    std::shared_ptr<SaveSystem> system = Bench::ConfiguredSaveSystem();
    for (auto _ : state) {
        system->LoadFile();
        benchmark::DoNotOptimize(system->SaveData().get());
    }
    CountSaveBytes(state);
}

void WriteSave(benchmark::State& state) {
    Bench::BenchFolder folder;
    PlaceSave();
    std::shared_ptr<SaveSystem> system = Bench::ConfiguredSaveSystem();
    system->LoadFile();
    for (auto _ : state) {
        system->SaveFile();
    }
    CountSaveBytes(state);
}

const bool registered = [] {
    const bool fromFile = Bench::SaveFileFromEnvironment().has_value();
    benchmark::RegisterBenchmark(fromFile ? "BM_SaveSystemLoadSaveFile" : "BM_SaveSystemLoadLateGameSave", LoadSave);
    benchmark::RegisterBenchmark(fromFile ? "BM_SaveSystemWriteSaveFile" : "BM_SaveSystemWriteLateGameSave", WriteSave);
    return true;
}();

} // namespace
