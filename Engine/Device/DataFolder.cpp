/*
 * Works out where the per-user files go and creates that folder when Path is asked for it. Path
 * takes the folder given to Set, or else works out Default afresh, so a changed environment counts
 * at the next call. The choice and the last folder tried are process-wide.
 */
#include "Engine/Device/DataFolder.h"

#include "Engine/Core/Log.h"

#include <cstdlib>
#include <fmt/format.h>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {

struct DataFolderState {
    std::optional<std::filesystem::path> chosen;
    std::optional<std::filesystem::path> ensured; // the folder last created (or found) on disk
};

DataFolderState& State() {
    static DataFolderState state;
    return state;
}

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    std::filesystem::path path(value);
    // Unset, empty and relative values all come back as an empty path, which Default takes as a
    // sign to try the next source.
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeFromPasswordDatabase() {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    // The call can succeed without an entry, so found is checked too. pw_dir points into the local
    // buffer; returning it as a path copies the text.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

} // namespace

std::filesystem::path DataFolder::Default() {
    if (auto xdg = FromEnvironment("XDG_DATA_HOME"); !xdg.empty()) {
        return xdg / "skyvora";
    }
    auto home = FromEnvironment("HOME");
    if (home.empty()) {
        home = HomeFromPasswordDatabase();
    }
    if (!home.empty()) {
        return home / ".local" / "share" / "skyvora";
    }
    std::error_code ignored;
    return std::filesystem::current_path(ignored) / "skyvora-data";
}

std::filesystem::path DataFolder::Path() {
    auto& state = State();
    std::filesystem::path folder = state.chosen ? *state.chosen : Default();
    // True on the first call and whenever the folder differs from the last one tried, so Set and
    // Reset need not clear ensured.
    if (state.ensured != folder) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            Log::Warning(fmt::format("cannot create the data folder \"{}\": {}", folder.string(), error.message()));
        }
        state.ensured = folder; // tried once; a warning per call would flood the log
    }
    return folder;
}

void DataFolder::Set(const std::filesystem::path& folder) {
    if (folder.empty()) {
        Reset();
        return;
    }
    std::error_code error;
    // Resolved now, so a later change of the working directory does not move the folder.
    auto absolute = std::filesystem::absolute(folder, error);
    State().chosen = error ? folder : absolute;
}

void DataFolder::Reset() {
    State().chosen.reset();
}

} // namespace Engine
