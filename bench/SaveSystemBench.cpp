/*
 * Times loading and writing a save through the game's save system and reports the throughput in
 * bytes. Both benchmarks create the bench folder, configure a system, then place the save and load
 * it once untimed, so the timed loops repeat only the load or the write. The folder is declared
 * before the system and so is destroyed after the local pointer to it.
 */
#include "bench/BenchSave.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <optional>

using Source::Saves::SaveSystem;

namespace {

// Puts the save to time into the bench folder: the file SKYVORA_BENCH_SAVE names, or the built-in late-game save.
// Its size, or none (with the benchmark skipped) when the game cannot load it.
std::optional<std::uintmax_t> PlaceSave(benchmark::State& state, SaveSystem& system) {
    if (auto file = Bench::SaveFileFromEnvironment()) {
        std::filesystem::copy_file(*file, SaveSystem::SaveFileLocation(),
                                   std::filesystem::copy_options::overwrite_existing);
    } else {
        Bench::WriteLateGameSave();
    }
    // The size is read before the load, because a refused file is gone from this path afterwards
    // and file_size would throw.
    const std::uintmax_t bytes = std::filesystem::file_size(SaveSystem::SaveFileLocation());
    system.LoadFile();
    if (!std::filesystem::exists(SaveSystem::SaveFileLocation())) { // set aside as unloadable
        state.SkipWithError("the game cannot load this save file");
        return std::nullopt;
    }
    state.counters["saveBytes"] = static_cast<double>(bytes);
    return bytes;
}

void CountSaveBytes(benchmark::State& state, std::uintmax_t bytes) {
    // Each iteration counts as the placed file's size, for writes too: 200 iterations over 5,000
    // bytes report 1,000,000.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void LoadSave(benchmark::State& state) {
    Bench::BenchFolder folder;
    std::shared_ptr<SaveSystem> system = Bench::ConfiguredSaveSystem();
    std::optional<std::uintmax_t> bytes = PlaceSave(state, *system);
    if (!bytes) {
        return;
    }
    for (auto _ : state) {
        system->LoadFile();
        benchmark::DoNotOptimize(system->SaveData().get());
    }
    CountSaveBytes(state, *bytes);
}

void WriteSave(benchmark::State& state) {
    Bench::BenchFolder folder;
    std::shared_ptr<SaveSystem> system = Bench::ConfiguredSaveSystem();
    std::optional<std::uintmax_t> bytes = PlaceSave(state, *system);
    if (!bytes) {
        return;
    }
    for (auto _ : state) {
        system->SaveFile();
    }
    CountSaveBytes(state, *bytes);
}

// Registration runs as this constant is initialised, and the names differ by save source so that
// their results are not mistaken for each other.
const bool registered = [] {
    const bool fromFile = Bench::SaveFileFromEnvironment().has_value();
    benchmark::RegisterBenchmark(fromFile ? "BM_SaveSystemLoadSaveFile" : "BM_SaveSystemLoadLateGameSave", LoadSave);
    benchmark::RegisterBenchmark(fromFile ? "BM_SaveSystemWriteSaveFile" : "BM_SaveSystemWriteLateGameSave", WriteSave);
    return true;
}();

} // namespace
