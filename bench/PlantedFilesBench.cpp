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

/// A "Vm...:" figure of this process, in kilobytes.
long StatusKilobytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) {
            return std::strtol(line.c_str() + field.size(), nullptr, 10);
        }
    }
    return 0;
}

/// The megabytes `load` adds to the process at its peak, run once in a child process whose peak is reset first.
double PeakMegabytes(const std::function<void()>& load) {
    int channel[2];
    if (pipe(channel) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from what is resident now
        const long before = StatusKilobytes("VmRSS:");
        load();
        const long added = StatusKilobytes("VmHWM:") - before;
        (void)!write(channel[1], &added, sizeof added);
        _exit(0);
    }
    close(channel[1]);
    long added = -1;
    (void)!read(channel[0], &added, sizeof added);
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return static_cast<double>(added) / 1024.0;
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
    std::string text = R"({"format":"skyvora-settings","version":1,"ints":{)";
    for (int i = 0; i < 80'000; ++i) {
        text += fmt::format(R"({}"{}":1)", i == 0 ? "" : ",", i);
    }
    LoadSettings(state, text + "}}");
}
BENCHMARK(BM_PlantedSettingsOfManyKeys)->Unit(benchmark::kMillisecond);

/// A save file of about `bytes` whose one chunk "playerData" holds lists of a thousand empty compounds each: one
/// byte per compound, and no list long enough to be refused by its count alone.
Bytes EmptyCompoundsSave(std::size_t bytes) {
    constexpr std::uint32_t PerList = 1000;
    const auto lists = static_cast<std::uint32_t>(bytes / (PerList + 5));
    auto count = [](Bytes& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    };
    Bytes chunk = {10, 0, 10, 'p', 'l', 'a', 'y', 'e', 'r', 'D', 'a', 't', 'a', 9, 0, 1, 'l', 9};
    count(chunk, lists);
    for (std::uint32_t list = 0; list < lists; ++list) {
        chunk.push_back(10);
        count(chunk, PerList);
        chunk.insert(chunk.end(), PerList, 0);
    }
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
        const auto header = Ovreline::Nbt::NbtSerializerService::SerializeInteger(value);
        file.insert(file.end(), header.begin(), header.end());
    }
    file.insert(file.end(), indexBytes.begin(), indexBytes.end());
    file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

void LoadPlantedSave(benchmark::State& state, std::size_t bytes) {
    PlantFolder folder;
    const Bytes planted = EmptyCompoundsSave(bytes);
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

// Some 15 million empty compounds in 15 MB: refused by its length before it is read.
void BM_PlantedSaveOfFifteenMillionCompounds(benchmark::State& state) {
    LoadPlantedSave(state, 15'000'000);
}
BENCHMARK(BM_PlantedSaveOfFifteenMillionCompounds)->Unit(benchmark::kMillisecond);

// Empty compounds filling the file cap: read up to the tag budget, then the chunk counts as damaged and the
// rest of the save restores.
void BM_PlantedSaveAtTheCap(benchmark::State& state) {
    LoadPlantedSave(state, (std::size_t{2} << 20) - 256);
}
BENCHMARK(BM_PlantedSaveAtTheCap)->Unit(benchmark::kMillisecond);

} // namespace
