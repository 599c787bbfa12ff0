#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// The device's key-value store: typed values under text keys, kept in a file of their own
/// ("settings.json" in the data folder). Every change is written to the file at once (atomically), so
/// nothing waits for the quit and a crash loses nothing; there are few writes (a language choice).
/// A damaged or foreign file is renamed aside, never written over, and the store starts empty; one that
/// cannot be read now stays as it is.
/// Main thread only.
class StoredSettings {
public:
    static constexpr std::string_view FileName = "settings.json";
    /// A settings file longer than this is not one of ours.
    static constexpr std::size_t MaxFileBytes = std::size_t{1} << 20;
    /// The game keeps a handful of keys; a file with more is refused like a damaged one, and a new key beyond
    /// this is not stored.
    static constexpr std::size_t MaxKeys = 1024;

    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    /// A store on `file`, read at once (see `Load`).
    explicit StoredSettings(std::filesystem::path file);

    /// The engine's store, on `FileName` in the data folder; created on first use, and moved to the new
    /// folder (read from there) when `DataFolder::Set` has chosen another since.
    static StoredSettings& Instance();

    /// The value under `key`, or `defaultValue` when there is none or it was stored as another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Stores `value` under `key` (replacing a value of any type) and writes the file. A key or text
    /// that is not valid UTF-8, or a float that is not finite, is refused with a warning.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes every value to the file. False, with a warning logged, when it could not be written.
    bool Save();

    /// Points the store at `file` and reads it: no file gives an empty store; a damaged one is logged as a
    /// warning and renamed to `file` + ".damaged" (or ".damaged-N", never replacing one), and the store
    /// starts empty. If it cannot be renamed, the store leaves it alone and writes nothing until the next
    /// `Load`. A file that cannot be read for a reason that may pass (access denied, an input/output error,
    /// no regular file there) is left in place: the store starts empty, writes nothing until the next `Load`,
    /// and the warning names the file and the cause.
    void Load(std::filesystem::path file);
    /// `Load` of the current file again.
    void Reload();

    const std::filesystem::path& File() const { return file; }

    /// The values in a settings file's text. Throws EngineError saying what is wrong.
    static Values Parse(std::string_view text);
    /// The text of a settings file holding `values`.
    static std::string Serialize(const Values& values);

private:
    template <typename T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, Value value);
    void KeepAside(std::string_view reason);

    std::filesystem::path file;
    Values values;
    bool writable = true;    ///< false while the file could not be read, or a damaged one moved out of the way
    std::string notWritable; ///< why, after the file's name
};

} // namespace Engine
