/*
 * Finds data assets by name, reads them from JSON files in one folder and hands the same object to
 * later callers. The folder and the type table are shared by the whole process, while loaded
 * assets are kept in the state of the current Runtime. LoadAs tries that map first, then parses
 * the file, picks a registered type, makes the asset and lets it read its fields. The folder and
 * types must therefore be set before the first load from a file. A missing file gives null and a
 * warning; bad content throws DataError.
 */
#include "Engine/Data/Resources.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Loop/Runtime.h"

#include <fmt/format.h>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace Engine {

namespace {

struct Settings {
    std::filesystem::path dataFolder;
    std::vector<Resources::TypeEntry> types;
};

// Built on the first call, so code that runs during static initialisation can already register
// types.
Settings& Shared() {
    static Settings settings;
    return settings;
}

// The result points into the vector and holds only until AddType next changes it.
const Resources::TypeEntry* FindTypeByName(std::string_view name) {
    for (const auto& entry : Shared().types) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

// The ending is appended to the name, not swapped in, so dots survive: "level.1" becomes
// "level.1.json".
std::filesystem::path FileFor(std::string_view name) {
    return Shared().dataFolder / (std::string(name) + ".json");
}

/// Line and column (from 1) of a byte offset, for parse errors.
std::pair<std::size_t, std::size_t> LineAndColumn(const std::string& text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

nlohmann::json ParseFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as stored, so the parser's offsets fit the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw DataError(fmt::format("{}: cannot be opened", file.string()));
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    // parse_error derives from exception, so its handler has to come first; it is the one that
    // carries a byte position.
    try {
        return nlohmann::json::parse(content);
    } catch (const nlohmann::json::parse_error& error) {
        // The error's byte is one past the offending character.
        auto [line, column] = LineAndColumn(content, error.byte > 0 ? error.byte - 1 : 0);
        std::string detail = error.what();
        // Keeps what follows the last ": ", since the position is already given in our own words;
        // a message without one stays whole.
        if (auto colon = detail.rfind(": "); colon != std::string::npos) {
            detail = detail.substr(colon + 2);
        }
        throw DataError(
            fmt::format("{}: not valid JSON at line {}, column {}: {}", file.string(), line, column, detail));
    } catch (const nlohmann::json::exception& error) {
        // A number too large for any field type, and the like.
        throw DataError(fmt::format("{}: not valid JSON: {}", file.string(), error.what()));
    }
}

/// The assets loaded in this engine, by name.
struct AssetState : IRuntimeState {
    // The transparent comparison lets `find` take a string_view without building a string.
    std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> assets;
};

std::map<std::string, std::shared_ptr<DataAsset>, std::less<>>& LoadedAssets() {
    return Runtime::Current().StateOf<AssetState>().assets;
}

} // namespace

void Resources::SetDataFolder(std::filesystem::path folder) {
    Shared().dataFolder = std::move(folder);
}

const std::filesystem::path& Resources::GetDataFolder() {
    return Shared().dataFolder;
}

void Resources::AddType(TypeEntry entry) {
    auto& types = Shared().types;
    // Keeps both types and names unique, which the lookups rely on. One call can remove two
    // entries: with (A, "a") and (B, "b") listed, adding (A, "b") leaves only the new one.
    std::erase_if(types, [&](const TypeEntry& t) { return t.type == entry.type || t.name == entry.name; });
    types.push_back(std::move(entry));
}

bool Resources::IsTypeRegistered(std::string_view typeName) {
    return FindTypeByName(typeName) != nullptr;
}

const Resources::TypeEntry* Resources::FindType(std::type_index type) {
    for (const auto& entry : Shared().types) {
        if (entry.type == type) {
            return &entry;
        }
    }
    return nullptr;
}

// Replaces an asset already listed under the name; those who hold the old one keep it. LoadAs then
// returns this asset without looking for a file. `asset` must not be null.
void Resources::Add(std::string name, std::shared_ptr<DataAsset> asset) {
    asset->SetName(name);
    LoadedAssets()[std::move(name)] = std::move(asset);
}

bool Resources::Exists(std::string_view name) {
    auto& assets = LoadedAssets();
    // The file is not parsed, so true does not promise that LoadAs will succeed.
    return assets.find(name) != assets.end() || std::filesystem::is_regular_file(FileFor(name));
}

// `isWanted` judges the actual object, while `wanted` serves to look up a default type and to word
// the errors.
std::shared_ptr<DataAsset> Resources::LoadAs(std::string_view name, const std::type_info& wanted,
                                             bool (*isWanted)(const DataAsset&)) {
    auto& assets = LoadedAssets();
    std::filesystem::path file = FileFor(name);
    if (auto at = assets.find(name); at != assets.end()) {
        if (!isWanted(*at->second)) {
            throw DataError(fmt::format("{}: the asset is a {}, not the {} asked for", file.string(),
                                        at->second->GetTypeName(), TypeName(wanted)));
        }
        return at->second;
    }
    if (!std::filesystem::is_regular_file(file)) {
        Log::Warning(fmt::format("no data asset named '{}' (no file {})", name, file.string()));
        return nullptr;
    }
    nlohmann::json root = ParseFile(file);
    if (!root.is_object()) {
        throw DataError(fmt::format("{}: the top level must be an object", file.string()));
    }
    const TypeEntry* entry = nullptr;
    if (auto type = root.find("type"); type != root.end()) {
        if (!type->is_string()) {
            throw DataError(fmt::format("{}: field 'type': expected a string", file.string()));
        }
        entry = FindTypeByName(type->get<std::string>());
        if (entry == nullptr) {
            throw DataError(fmt::format("{}: field 'type': no data-asset type \"{}\" is registered", file.string(),
                                        type->get<std::string>()));
        }
    } else {
        // Without a 'type' field the file is taken to be of exactly the type asked for, which must
        // then be registered.
        entry = FindType(wanted);
        if (entry == nullptr) {
            throw DataError(fmt::format("{}: field 'type': missing", file.string()));
        }
    }
    // An abstract type may be registered without `make`; a file can name it but not create it.
    if (!entry->make) {
        throw DataError(fmt::format("{}: field 'type': \"{}\" is abstract", file.string(), entry->name));
    }
    std::shared_ptr<DataAsset> asset = entry->make();
    // Tested before the asset is listed, so a mismatch leaves the map as it was.
    if (!isWanted(*asset)) {
        throw DataError(fmt::format("{}: field 'type': a {} is not the {} asked for", file.string(), entry->name,
                                    TypeName(wanted)));
    }
    asset->SetName(std::string(name));
    // Listed before its fields are read, so assets that refer back to it find it.
    std::string key(name);
    // If reading a loads b and b loads a, the inner call returns this entry instead of recursing
    // forever. What b gets may still lack fields, so it should keep the pointer and not use the
    // values yet.
    assets[key] = asset;
    try {
        JsonReader reader(root, file.string());
        // 'type' was handled above; asking for it here makes it a known key for RejectUnknownKeys.
        reader.Has("type");
        asset->Read(reader);
        reader.RejectUnknownKeys();
    } catch (...) {
        // A half-read asset must not be found later; the next request reads the file anew.
        assets.erase(key);
        throw;
    }
    return asset;
}

} // namespace Engine
