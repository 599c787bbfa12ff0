/*
 * Keeps typed values in memory and mirrors them in a JSON file. Load reads the bytes and hands
 * them to Parse, which either returns a full set of values or throws; a refused file goes to
 * KeepAside. The typed setters pass through Set, which changes the map and then calls Save, and
 * Save writes the text of Serialize over the whole file. The writable flag ties the two directions
 * together: a failed read or a failed move aside clears it, and Save then writes nothing until a
 * later Load sets it again.
 */
#include "Engine/Device/StoredSettings.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Device/DataFolder.h"
#include "Engine/Device/FileSystem.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json; // keeps "format" and "version" on top when written
// Read into the sorted map: the ordered object searches every member on each insert, which makes a file of many
// keys take seconds.
using ReadJson = nlohmann::json;

constexpr std::string_view FormatName = "skyvora-settings";
constexpr int FormatVersion = 1;
// One section per value type, in the order of StoredSettings::Value, so a float stays a float however
// it is written.
constexpr std::array<std::string_view, 3> SectionNames = {"ints", "floats", "strings"};
// Positions in SectionNames, and so the variant's index too: the names, these constants and
// StoredSettings::Value must change together. Strings need no constant, as FromJson treats
// whatever is neither of these two as text.
constexpr std::size_t IntsSection = 0;
constexpr std::size_t FloatsSection = 1;

// Refuses the content of a file. Load catches the EngineError and moves the file aside, so the
// text given here ends up in the logged warning.
[[noreturn]] void Invalid(std::string_view what) {
    throw EngineError(std::string(what));
}

/// Our files are two levels deep and hold no arrays, and a few keys; refusing anything deeper or bigger bounds
/// the work a hostile file can cause.
class ShapeCheck {
public:
    // Runs while the parser reads, so an oversized file is stopped before its whole tree is built.
    // The depth counts the objects already open: the root starts at 0, a section at 1, and an
    // object inside a section at 2, which is refused.
    bool operator()(int depth, ReadJson::parse_event_t event, ReadJson&) {
        if (event == ReadJson::parse_event_t::array_start ||
            (event == ReadJson::parse_event_t::object_start && depth >= 2)) {
            Invalid("nested deeper than a settings file is");
        }
        // The margin of 8 leaves room for the members that are not settings: format, version and
        // the three section names. Parse makes the exact count later. Repeated keys count here
        // each time, although the parsed map keeps just one of them.
        if (event == ReadJson::parse_event_t::key && ++keys > StoredSettings::MaxKeys + 8) {
            Invalid(fmt::format("more than {} keys", StoredSettings::MaxKeys));
        }
        return true;
    }

private:
    std::size_t keys = 0;
};

/// The value's index in StoredSettings::Value, or none for a name that is no section.
std::optional<std::size_t> SectionIndex(std::string_view name) {
    auto found = std::find(SectionNames.begin(), SectionNames.end(), name);
    return found == SectionNames.end()
               ? std::nullopt
               : std::optional<std::size_t>(static_cast<std::size_t>(found - SectionNames.begin()));
}

// Converts strictly by section: a value of the wrong kind or range throws and so refuses the whole
// file, rather than being dropped or rounded.
StoredSettings::Value FromJson(std::size_t section, const std::string& key, const ReadJson& value) {
    auto fail = [&](std::string_view expected) {
        Invalid(fmt::format("\"{}\" in \"{}\" is not {}", key, SectionNames[section], expected));
    };
    if (section == IntsSection) {
        if (!value.is_number_integer()) {
            fail("a whole number");
        }
        // The parser holds non-negative whole numbers as unsigned and negative ones as signed, so
        // each is compared in its own type. 3000000000 arrives unsigned and fails against
        // 2147483647; reading a huge unsigned value as signed first could turn it negative and let
        // it pass.
        bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()}
                        : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                              value.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            fail("a 32-bit whole number");
        }
        return static_cast<int>(value.get<std::int64_t>());
    }
    if (section == FloatsSection) {
        // A whole number such as 2 is accepted here. The range is checked as a double, before the
        // narrowing: 1e39 is a fine double but beyond FLT_MAX.
        if (!value.is_number() || std::abs(value.get<double>()) > FLT_MAX) {
            fail("a float");
        }
        return value.get<float>();
    }
    if (!value.is_string()) {
        fail("a text");
    }
    return value.get<std::string>();
}

} // namespace

StoredSettings::StoredSettings(std::filesystem::path file) {
    Load(std::move(file));
}

StoredSettings& StoredSettings::Instance() {
    static std::unique_ptr<StoredSettings> instance;
    static std::filesystem::path boundFolder;
    auto folder = DataFolder::Path();
    // The folder is compared on every call, so a changed data folder takes effect at the next use.
    // The object stays the same and is only loaded again, which keeps references to it valid.
    if (!instance) {
        instance = std::make_unique<StoredSettings>(folder / FileName);
    } else if (folder != boundFolder) {
        instance->Load(folder / FileName);
    }
    boundFolder = folder;
    return *instance;
}

template <typename T>
T StoredSettings::Get(std::string_view key, T defaultValue) const {
    auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    // No conversion between types: a key stored as int 3 gives GetFloat its default, not 3.0.
    const T* typed = std::get_if<T>(&found->second);
    return typed != nullptr ? *typed : defaultValue;
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) const {
    return Get(key, defaultValue);
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) const {
    return Get(key, defaultValue);
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get(key, std::string(defaultValue));
}

// Changes the map first and the file second. When Save fails, the new value still holds in memory
// for this run.
void StoredSettings::Set(std::string_view key, Value value) {
    const auto* text = std::get_if<std::string>(&value);
    // JSON holds only valid UTF-8; the writer would throw on anything else.
    if (!Utf8::IsValid(key) || (text != nullptr && !Utf8::IsValid(*text))) {
        Log::Warning("stored setting not set: its key or text is not valid UTF-8");
        return;
    }
    auto found = values.find(key);
    // An equal value costs no write. Variants of different types are never equal, so int 1
    // replaced by float 1.0 is a change and is saved.
    if (found != values.end() && found->second == value) {
        return;
    }
    // Replacing comes before the limit check, so existing keys can still be changed when the store
    // is full; only a new key is turned away.
    if (found != values.end()) {
        found->second = std::move(value);
    } else if (values.size() >= MaxKeys) {
        Log::Warning(fmt::format("stored setting \"{}\" not set: the store already holds {} keys", key, MaxKeys));
        return;
    } else {
        values.emplace(std::string(key), std::move(value));
    }
    Save();
}

void StoredSettings::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void StoredSettings::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity, and the library writes them as null. FromJson would refuse that
    // null, and one such value would cost the whole file at the next Load.
    if (!std::isfinite(value)) {
        Log::Warning(fmt::format("stored setting \"{}\" not set: {} is not a finite number", key, value));
        return;
    }
    Set(key, value);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool StoredSettings::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void StoredSettings::DeleteKey(std::string_view key) {
    auto found = values.find(key);
    if (found != values.end()) {
        values.erase(found);
        Save();
    }
}

void StoredSettings::DeleteAll() {
    if (!values.empty()) {
        values.clear();
        Save();
    }
}

bool StoredSettings::Save() {
    if (!writable) {
        Log::Warning(fmt::format("stored settings not written: \"{}\" {}", file.string(), notWritable));
        return false;
    }
    std::string text = Serialize(values);
    try {
        // Every save rewrites the complete text. A FileError becomes a warning and false, so
        // setters do not throw because the disk is full or the file is locked.
        FileSystem::WriteAllAtomic(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        return true;
    } catch (const FileError& error) {
        Log::Warning(fmt::format("stored settings not written: {}", error.what()));
        return false;
    }
}

// Takes the path by value because Reload passes the member itself. State from the previous file is
// reset before reading, so each early return leaves an empty store.
void StoredSettings::Load(std::filesystem::path newFile) {
    file = std::move(newFile);
    values.clear();
    writable = true;
    notWritable.clear();
    FileSystem::RemoveStaleTemporaries(file);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = FileSystem::ReadAll(file, MaxFileBytes);
    } catch (const FileError& error) {
        // A missing file matches neither branch: the store stays empty and writable, and the first
        // change creates the file.
        if (error.ErrorNumber() == EFBIG) {
            KeepAside(error.what()); // longer than any file of ours: its bytes say it is not one
        } else if (error.Kind() != FileErrorKind::NotFound) {
            // Access denied, an input/output error, a FIFO: it may pass, and the values in the file come back.
            writable = false;
            notWritable = "could not be read, and is left as it is until it can be";
            Log::Warning(fmt::format(
                "stored settings {}; the defaults hold for this run, and the file is left as it is", error.what()));
        }
        return;
    }
    try {
        // Assigned only once Parse has returned, so a file that fails halfway leaves no partial
        // values behind.
        values = Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const EngineError& error) {
        KeepAside(error.what());
    }
}

void StoredSettings::Reload() {
    Load(file);
}

void StoredSettings::KeepAside(std::string_view reason) {
    // Tries settings.json.damaged, then settings.json.damaged-1 up to -99. After a successful move
    // writable is still true, so the next change starts a new file under the old name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto aside = file;
        aside += attempt == 0 ? std::string(".damaged") : fmt::format(".damaged-{}", attempt);
        if (FileSystem::Move(file, aside)) {
            Log::Warning(fmt::format("stored settings \"{}\" unreadable ({}); kept as \"{}\", starting empty",
                                     file.string(), reason, aside.string()));
            return;
        }
        if (!FileSystem::Exists(aside)) {
            break; // the rename failed for another reason than a taken name
        }
    }
    // Blocks Save, which would otherwise write the few new values over the damaged file that is
    // still in place.
    writable = false;
    notWritable = "is damaged and could not be moved aside";
    Log::Warning(fmt::format("stored settings \"{}\" unreadable ({}) and cannot be moved aside; starting empty, "
                             "and the file is left as it is",
                             file.string(), reason));
}

StoredSettings::Values StoredSettings::Parse(std::string_view text) {
    ReadJson root;
    try {
        root = ReadJson::parse(text, ShapeCheck());
    } catch (const ReadJson::exception& error) {
        Invalid(error.what());
    }
    // The type and the presence of the member are tested first, as indexing a value that is not an
    // object would throw the library's own exception outside the try above.
    if (!root.is_object() || !root.contains("format") || root["format"] != FormatName) {
        Invalid("not a settings file of this game");
    }
    if (!root.contains("version") || root["version"] != FormatVersion) {
        Invalid(fmt::format("unknown settings format version {}", root.value("version", Json()).dump()));
    }
    Values values;
    std::size_t keys = 0;
    // Sections may be missing and may come in any order, but an unknown member refuses the file;
    // ignoring it would lose its content at the next Save.
    for (const auto& [member, content] : root.items()) {
        auto section = SectionIndex(member);
        if (!section) {
            if (member != "format" && member != "version") {
                Invalid(fmt::format("unknown member \"{}\"", member));
            }
            continue;
        }
        if (!content.is_object()) {
            Invalid(fmt::format("\"{}\" is not an object", member));
        }
        // Summed over the sections, as the limit is for the store: 600 ints and 600 strings are
        // 1200 keys and too many.
        keys += content.size();
        if (keys > MaxKeys) {
            Invalid(fmt::format("more than {} keys", MaxKeys));
        }
        for (const auto& [key, value] : content.items()) {
            // All sections share one key space. The parser has already merged repeats within a
            // section, so this catches a key that stands in two, such as "level" under both ints
            // and strings.
            if (!values.emplace(key, FromJson(*section, key, value)).second) {
                Invalid(fmt::format("\"{}\" is stored twice", key));
            }
        }
    }
    return values;
}

std::string StoredSettings::Serialize(const Values& values) {
    Json root = {{"format", FormatName}, {"version", FormatVersion}};
    // Creates each section up front, so they appear in a fixed order and even when empty.
    for (auto name : SectionNames) {
        root[std::string(name)] = Json::object();
    }
    for (const auto& [key, value] : values) {
        // The variant's index picks the section, which is how the type survives the trip. A float
        // is widened to double without loss: 0.1f is written as 0.10000000149011612 and reads back
        // as the same float.
        auto& section = root[std::string(SectionNames[value.index()])];
        std::visit([&](const auto& typed) { section[key] = typed; }, value);
    }
    return root.dump(2) + "\n";
}

} // namespace Engine
