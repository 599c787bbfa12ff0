// Opens the bytes as the save file and reads every chunk the game knows, as a load does, then stores
// them again. A damaged file may only ever fail with a SaveGameException (anything else escapes and
// counts as a crash); the save is refused for lack of space, so nothing is written to disk.
#include "Engine/Core/Log.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileSystem.h"
#include "Source/Saves/Model/SaveFile.h"
#include "Source/Saves/SaveGameException.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path folder;

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyvora-save-fuzz-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    std::atexit(RemoveFolder);
    Engine::DataFolder::Set(folder);
    Engine::FileSystem::SetFreeSpaceOverrideForTests(0);
    Engine::SetStackTracesEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(Source::Saves::Model::SaveFile::SaveFilePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Source::Saves::Model::SaveFile save(4);
    try {
        if (!save.Open()) {
            return 0;
        }
        for (const char* id : {"miscData", "taskData", "mapData", "playerData", "playerPrefs", "aircraftData",
                               "seasonPassData", "shopData", "questsData"}) {
            if (auto chunk = save.Get(id, true)) {
                save.Add(chunk);
            }
        }
        save.CloseFileStream();
        save.Save();
    } catch (const Source::Saves::SaveGameException&) {
    }
    return 0;
}
