/*
 * Keeps one process-wide table of the manifest's entries and the clips decoded from them.
 * SetFolder has to run first, since until then there are no entries to find. Get looks in the
 * cache, then falls back to the manifest entry, decodes its file and stores the result. A sound
 * that is unlisted or cannot be decoded ends as a log warning and a null clip, so callers need a
 * null check.
 */
#include "Engine/Audio/SoundLibrary.h"

#include "Engine/Audio/SoundFile.h"
#include "Engine/Core/Log.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace Engine {

namespace {

struct Library {
    std::filesystem::path folder;
    std::vector<SoundLibrary::Entry> entries;
    // The transparent std::less<> lets Get look up a string_view without building a string.
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::set<std::string, std::less<>> warned;
};

Library& Shared() {
    static Library library;
    return library;
}

// Returns the whole manifest or throws, never a part of it. A missing "name", "file" or "seconds"
// throws through at(), while a missing "loop" reads as false.
std::vector<SoundLibrary::Entry> ReadManifest(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw SoundFileError(fmt::format("no sound manifest {}", file.string()));
    }
    std::vector<SoundLibrary::Entry> entries;
    try {
        const nlohmann::json manifest = nlohmann::json::parse(in);
        std::set<std::string> names;
        for (const auto& clip : manifest.at("clips")) {
            SoundLibrary::Entry entry{clip.at("name").get<std::string>(), clip.at("file").get<std::string>(),
                                      clip.at("seconds").get<double>(), clip.value("loop", false)};
            const std::filesystem::path relative(entry.file);
            // A bare "Click.wav" passes; "Sub/Click.wav" has a parent path and is refused.
            if (entry.name.empty() || relative.empty() || relative.is_absolute() || relative.has_parent_path()) {
                throw SoundFileError(fmt::format("sound manifest {}: clip \"{}\" needs a name and a file in the folder",
                                                 file.string(), entry.name));
            }
            if (!names.insert(entry.name).second) {
                throw SoundFileError(fmt::format("sound manifest {}: clip \"{}\" twice", file.string(), entry.name));
            }
            entries.push_back(std::move(entry));
        }
    } catch (const nlohmann::json::exception& error) {
        throw SoundFileError(fmt::format("sound manifest {} is malformed: {}", file.string(), error.what()));
    }
    return entries;
}

} // namespace

void SoundLibrary::SetFolder(std::filesystem::path folder) {
    Library& library = Shared();
    // Read before anything changes, so a manifest that throws leaves the previous folder, entries
    // and clips in place.
    std::vector<Entry> entries = ReadManifest(folder / "Sounds.json");
    // Setting the same folder again replaces the entries but keeps the decoded clips and the names
    // already warned about.
    if (folder != library.folder) {
        library.clips.clear();
        library.warned.clear();
    }
    library.folder = std::move(folder);
    library.entries = std::move(entries);
}

const std::filesystem::path& SoundLibrary::Folder() {
    return Shared().folder;
}

const std::vector<SoundLibrary::Entry>& SoundLibrary::Entries() {
    return Shared().entries;
}

// The result points into the entries, so it holds only until SetFolder next replaces them.
const SoundLibrary::Entry* SoundLibrary::FindEntry(std::string_view name) {
    for (const Entry& entry : Shared().entries) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

std::shared_ptr<const AudioClip> SoundLibrary::Get(std::string_view name) {
    Library& library = Shared();
    if (auto it = library.clips.find(name); it != library.clips.end()) {
        return it->second;
    }
    const Entry* entry = FindEntry(name);
    std::string problem;
    if (entry == nullptr) {
        problem = fmt::format("no sound \"{}\" in {}", name, (library.folder / "Sounds.json").string());
    } else {
        try {
            auto clip = std::make_shared<const AudioClip>(DecodeSoundFile(library.folder / entry->file, entry->name));
            library.clips.emplace(entry->name, clip);
            return clip;
        } catch (const SoundFileError& error) {
            problem = error.what();
        }
    }
    // A failed decode is not cached: the next Get tries the file again, and this set keeps it from
    // warning again.
    if (library.warned.emplace(name).second) {
        Log::Warning(problem + "; it stays silent");
    }
    return nullptr;
}

} // namespace Engine
