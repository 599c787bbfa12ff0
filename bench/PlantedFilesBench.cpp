#include "Engine/Core/Log.h"
#include "Engine/Data/Nbt/NbtList.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileSystem.h"
#include "Engine/Device/StoredSettings.h"
#include "Ovreline/Nbt/NbtSerializerService.h"
#include "Source/Saves/Factories/SaveDataFactory.h"
#include "Source/Saves/SaveSystem.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// What files planted in the data folder cost when the game starts on them: the time per load, and
// "peakMB", the memory one load adds at its peak (measured in a child process of its own).

namespace {

using Bytes = std::vector<std::uint8_t>;
using Source::Saves::SaveSystem;

struct PlantFolder {
    PlantFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyvora-planted-XXXXXX").string();
        path = mkdtemp(pattern.data());
        Engine::DataFolder::Set(path);
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
        Engine::SetStackTracesEnabled(false);
    }
    ~PlantFolder() {
        Engine::DataFolder::Reset();
        Engine::SetStackTracesEnabled(true);
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Information);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

/// The megabytes `load` adds to the process at its peak, run once in a child process.
double PeakMegabytes(const std::function<void()>& load) {
    const long before = ResidentKilobytes();
    const pid_t child = fork();
    if (child == 0) {
        load();
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return static_cast<double>(usage.ru_maxrss - before) / 1024.0;
}

/// A settings file of `keys` int keys padded with `padding` to the size a key takes.
std::string SettingsText(std::size_t keys, std::size_t padding) {
    std::string text = R"({"format": "skyvora-settings", "version": 1, "strings": {)";
    for (std::size_t i = 0; i < keys; ++i) {
        text += fmt::format(R"({}"k{}": "{}")", i == 0 ? "" : ", ", i, std::string(padding, 'v'));
    }
    return text + "}}";
}

void LoadSettings(benchmark::State& state, const std::string& text) {
    PlantFolder folder;
    const std::filesystem::path file = folder.path / "settings.json";
    auto plant = [&] { std::ofstream(file, std::ios::binary) << text; };
    plant();
    for (auto _ : state) {
        Engine::StoredSettings settings(file);
        benchmark::DoNotOptimize(settings.HasKey("k0"));
        state.PauseTiming();
        std::filesystem::remove(file.string() + ".damaged");
        plant();
        state.ResumeTiming();
    }
    state.counters["fileBytes"] = static_cast<double>(text.size());
    state.counters["peakMB"] = PeakMegabytes([&] { Engine::StoredSettings settings(file); });
}

// The store's most keys, each with a long value, filling the file cap.
void BM_PlantedSettingsAtTheCap(benchmark::State& state) {
    const std::size_t padding = Engine::StoredSettings::MaxFileBytes / Engine::StoredSettings::MaxKeys - 16;
    LoadSettings(state, SettingsText(Engine::StoredSettings::MaxKeys, padding));
}
BENCHMARK(BM_PlantedSettingsAtTheCap)->Unit(benchmark::kMillisecond);

// 80,000 short keys under the file cap: refused at the key count.
void BM_PlantedSettingsOfManyKeys(benchmark::State& state) {
    LoadSettings(state, SettingsText(80'000, 0));
}
BENCHMARK(BM_PlantedSettingsOfManyKeys)->Unit(benchmark::kMillisecond);

/// A save file whose one chunk "playerData" holds a list of `count` empty compounds, one byte each.
Bytes EmptyCompoundsSave(std::uint32_t count) {
    Bytes chunk = {10, 0, 10, 'p', 'l', 'a', 'y', 'e', 'r', 'D', 'a', 't', 'a', 9, 0, 1, 'l', 10};
    for (int shift = 24; shift >= 0; shift -= 8) {
        chunk.push_back(static_cast<std::uint8_t>(count >> shift));
    }
    chunk.insert(chunk.end(), count, 0);
    chunk.push_back(0);
    Engine::NbtCompound index("dataIndex");
    auto list = std::make_shared<Engine::NbtList>("indexList", Engine::NbtTagType::Compound);
    auto element = std::make_shared<Engine::NbtCompound>();
    element->SetLong("startOffset", 0);
    element->SetInt("chunkLength", static_cast<std::int32_t>(chunk.size()));
    element->SetString("dataId", "playerData");
    list->Add(element);
    index.Add(list);
    const Bytes indexBytes = Ovreline::Nbt::NbtSerializerService::Serialize(index);
    Bytes file;
    for (std::int32_t value : {4, static_cast<std::int32_t>(indexBytes.size() + 8)}) {
        const auto bytes = Ovreline::Nbt::NbtSerializerService::SerializeInteger(value);
        file.insert(file.end(), bytes.begin(), bytes.end());
    }
    file.insert(file.end(), indexBytes.begin(), indexBytes.end());
    file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

void LoadPlantedSave(benchmark::State& state, std::uint32_t compounds) {
    PlantFolder folder;
    const Bytes planted = EmptyCompoundsSave(compounds);
    auto system = Engine::Object::Create<SaveSystem>();
    system->saveDataFactories = {{4, std::make_shared<Source::Saves::Factories::SaveDataV4Factory>()}};
    auto load = [&] {
        Engine::FileSystem::WriteAllAtomic(SaveSystem::SaveFileLocation(), planted);
        system->LoadFile();
        benchmark::DoNotOptimize(system->SaveData().get());
    };
    for (auto _ : state) {
        load();
        state.PauseTiming();
        for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
            std::filesystem::remove(entry.path());
        }
        state.ResumeTiming();
    }
    state.counters["fileBytes"] = static_cast<double>(planted.size());
    state.counters["peakMB"] = PeakMegabytes(load);
}

// 15 million empty compounds in 15 MB: refused by its length before it is read.
void BM_PlantedSaveOfFifteenMillionCompounds(benchmark::State& state) {
    LoadPlantedSave(state, 15'000'000);
}
BENCHMARK(BM_PlantedSaveOfFifteenMillionCompounds)->Unit(benchmark::kMillisecond);

// Empty compounds filling the file cap: read up to the tag budget, then the chunk counts as damaged.
void BM_PlantedSaveAtTheCap(benchmark::State& state) {
    LoadPlantedSave(state, (2u << 20) - 64);
}
BENCHMARK(BM_PlantedSaveAtTheCap)->Unit(benchmark::kMillisecond);

} // namespace
