#pragma once

#include "Engine/Audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The game's sound files by name, from a folder whose manifest "Sounds.json" lists each clip:
/// {"clips": [{"name": "Click", "file": "Click.wav", "seconds": 0.05, "loop": false}, ...]}. A clip is decoded
/// on first use and shared from then on. Process-wide; main thread only.
class SoundLibrary {
public:
    struct Entry {
        std::string name;
        std::string file;
        /// The clip's length as the manifest states it.
        double seconds = 0;
        /// Made to loop: its end joins its start.
        bool loop = false;
    };

    /// Reads the folder's manifest (the content library passes its Content/Sounds). Throws SoundFileError for
    /// a missing or malformed manifest; decoded clips of an earlier folder are dropped.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder();
    static const std::vector<Entry>& Entries();
    static const Entry* FindEntry(std::string_view name);

    /// The named clip; null (with a warning, once per name) when the manifest has no such clip or its file
    /// cannot be decoded.
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
};

} // namespace Engine
