#pragma once

#include <filesystem>

namespace Engine {

/// The per-user folder for the save, the stored settings and the log: `$XDG_DATA_HOME/skyvora`, else
/// `$HOME/.local/share/skyvora`, unless `Set` chose another. Main thread only.
class DataFolder {
public:
    /// The folder, created (with its parents) the first time it is asked for after start or `Set`.
    /// A folder that cannot be created is logged once; file operations in it then fail with FileError.
    static std::filesystem::path Path();

    /// Uses `folder` from now on (the app's `--data-dir`, tests). A relative folder is made
    /// absolute now; an empty one means `Reset`.
    static void Set(const std::filesystem::path& folder);

    /// Back to the default folder from the environment.
    static void Reset();

    /// The default from the environment; a relative `XDG_DATA_HOME` is ignored, as the XDG rules ask.
    static std::filesystem::path Default();
};

} // namespace Engine
