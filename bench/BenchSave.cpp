/*
 * Prepares save files for benchmarks and takes them apart. One half points the data folder at a
 * temporary directory and has the game's save system write a large or a fresh save there. The
 * other half reads a file's raw bytes and cuts them into the chunks its index lists. Input that
 * cannot be used ends the process with a message, so callers get either at least one chunk or no
 * return.
 */
#include "bench/BenchSave.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Data/Nbt/NbtList.h"
#include "Engine/Data/Nbt/NbtReader.h"
#include "Engine/Device/DataFolder.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Saves/Factories/SaveDataFactory.h"

#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <iterator>

namespace Bench {

BenchFolder::BenchFolder() {
    // mkdtemp replaces the six X's in place with a unique suffix, so it needs a writable buffer,
    // which the non-const string provides.
    std::string pattern = (std::filesystem::temp_directory_path() / "skyvora-save-bench-XXXXXX").string();
    path = mkdtemp(pattern.data());
    Engine::DataFolder::Set(path);
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
}

BenchFolder::~BenchFolder() {
    Engine::DataFolder::Reset();
    // The error_code overload reports a failed removal instead of throwing, which would terminate
    // the program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::shared_ptr<Source::Saves::SaveSystem> ConfiguredSaveSystem() {
    auto system = Engine::Object::Create<Source::Saves::SaveSystem>();
    system->saveDataFactories = {{4, std::make_shared<Source::Saves::Factories::SaveDataV4Factory>()}};
    return system;
}

void WriteLateGameSave() {
    std::shared_ptr<Source::Saves::SaveSystem> system = ConfiguredSaveSystem();
    // Loading comes first, even in an empty folder, because the data edited below is taken from
    // the system afterwards. The reference cast throws if that data is not of the V4 type.
    system->LoadFile();
    auto& view = dynamic_cast<Source::Saves::Data::SaveDataV4&>(*system->SaveData());
    view.SetAirlineName("Vorn Air");
    view.SetMilesTraveled(123456.5f);
    view.SetCompletedTutorials({"hangar", "routes", "shop", "season"});
    Source::Saves::Data::AircraftSaveMap aircraft;
    for (int id = 1; id <= 200; ++id) {
        auto status = std::make_shared<Source::Saves::Data::AircraftSaveStatus>();
        status->name = fmt::format("Aircraft Model {}", id);
        status->currentLevel = id % 7;
        aircraft.Put(id, status);
    }
    view.SetAircraftSaves(aircraft);
    for (const char* mapId : {"Greece", "Germany", "Colorado"}) {
        auto routes = std::make_shared<Engine::NbtCompound>(mapId);
        for (int route = 0; route < 150; ++route) {
            // The zero-padded route number fills the last 12 digits, so route 7 ends in
            // 000000000007 and the names within a map stay distinct.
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

void WriteNewGameSave() {
    std::shared_ptr<Source::Saves::SaveSystem> system = ConfiguredSaveSystem();
    system->LoadFile();
    system->SaveFile();
}

std::optional<std::filesystem::path> SaveFileFromEnvironment() {
    const char* path = std::getenv("SKYVORA_BENCH_SAVE");
    // A variable set to nothing counts as unset, so no empty path is handed on to be opened.
    if (path == nullptr || *path == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(path);
}

namespace {

[[noreturn]] void Refuse(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(2);
}

// Widening each byte to unsigned first keeps the shift by 24 out of the sign bit. Bytes 10 01 00
// 00 (hex) give 0x110, or 272. The caller must make sure that at + 3 lies inside the file.
std::int32_t LittleEndianInt(const Bytes& file, std::size_t at) {
    return static_cast<std::int32_t>(std::uint32_t{file[at]} | std::uint32_t{file[at + 1]} << 8 |
                                     std::uint32_t{file[at + 2]} << 16 | std::uint32_t{file[at + 3]} << 24);
}

} // namespace

Bytes ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        Refuse(fmt::format("Cannot open the save file '{}'", path.string()));
    }
    // Stream buffer iterators copy every byte as it is, where formatted reading would skip
    // whitespace.
    return Bytes(std::istreambuf_iterator<char>(stream), {});
}

// The layout SaveFile documents: version and header length H (little-endian int32s), the index, then the chunks,
// each at H + its "startOffset".
std::vector<Bytes> SaveFileChunks(const Bytes& file) {
    if (file.size() < 8) {
        Refuse("The save file is shorter than its header");
    }
    const std::int32_t header = LittleEndianInt(file, 4);
    // The lower bound is tested first, so a negative length never reaches the unsigned cast, and
    // the subtraction of 8 below cannot wrap.
    if (header < 8 || static_cast<std::size_t>(header) > file.size()) {
        Refuse(fmt::format("The save file's header length {} does not fit its {} bytes", header, file.size()));
    }
    std::vector<Bytes> chunks;
    try {
        auto index = Engine::NbtReader::ReadRoot(std::span(file).subspan(8, static_cast<std::size_t>(header) - 8));
        auto list = index->Get<Engine::NbtList>("indexList");
        if (!list) {
            Refuse("The save file's index has no list of chunks");
        }
        for (const Engine::NbtChild& element : list->Elements()) {
            const auto& pointer = element->As<Engine::NbtCompound>();
            const std::int64_t start = pointer.GetLong("startOffset");
            const std::int32_t length = pointer.GetInt("chunkLength");
            // Summing as unsigned 64-bit keeps a huge offset from overflowing. With a header of
            // 100 in a file of 1000 bytes, offset 800 and length 100 just fit the 900 left, while
            // length 101 is skipped.
            if (start < 0 || length <= 0 ||
                static_cast<std::uint64_t>(start) + static_cast<std::uint64_t>(length) > file.size() - header) {
                continue; // an empty or misplaced chunk; the game reads it as missing
            }
            auto first = file.begin() + header + start;
            chunks.emplace_back(first, first + length);
        }
    } catch (const Engine::NbtError& error) {
        Refuse(fmt::format("The save file's index is unreadable: {}", error.what()));
    }
    // Skipped entries can leave nothing even when the index was readable, so this is checked after
    // the loop.
    if (chunks.empty()) {
        Refuse("The save file holds no chunks");
    }
    return chunks;
}

} // namespace Bench
