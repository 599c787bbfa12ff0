#pragma once

#include "Source/Saves/SaveSystem.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace Bench {

using Bytes = std::vector<std::uint8_t>;

/// A data folder of its own for as long as it lives, so a benchmark never touches the player's saves.
struct BenchFolder {
    BenchFolder();
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::filesystem::path path;
};

/// A save system that reads and writes the current save format.
std::shared_ptr<Source::Saves::SaveSystem> ConfiguredSaveSystem();

/// Writes, into the current data folder, the save of a player far into the game: 200 aircraft, three maps of 150
/// routes, a filled profile.
void WriteLateGameSave();
/// Writes, into the current data folder, what the game saves for a player who has just begun.
void WriteNewGameSave();

/// The save file SKYVORA_BENCH_SAVE names, so the same bytes can be timed against other readers; none when unset.
std::optional<std::filesystem::path> SaveFileFromEnvironment();
Bytes ReadWholeFile(const std::filesystem::path& path);
/// The chunks of a save file, each one NBT file; exits with a message when the file is no save.
std::vector<Bytes> SaveFileChunks(const Bytes& file);

} // namespace Bench
