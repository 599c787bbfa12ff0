/*
 * Loads the authored JSON files under the content's Data folder, then proves that a misspelt key
 * is refused. Both tests take their file names from one walk of that folder, so a new file is
 * covered without being listed here. The first test loads the real folder; the second damages one
 * file of each kind in a temporary copy and expects a DataError that names the file and the key.
 */
#include "Content/RegisterContent.h"
#include "Engine/Data/DataAsset.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/Resources.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace {

const std::filesystem::path DataFolder = std::filesystem::path(SKY_CONTENT_DIR) / "Data";

/// Every authored file by its resource name ("Aircraft/Vantri20").
std::map<std::string, std::filesystem::path> AuthoredFiles() {
    std::map<std::string, std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            // The name is the path relative to Data without its extension, written with forward
            // slashes on any platform.
            files[std::filesystem::relative(entry.path(), DataFolder).replace_extension().generic_string()] =
                entry.path();
        }
    }
    return files;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

/// The key with its second letter dropped, as a slip of the keyboard makes it.
std::string Misspelt(const std::string& key) {
    // "mass" becomes "mss"; a key of one or two letters gets an x instead, so "id" becomes "idx".
    return key.size() < 3 ? key + "x" : key.substr(0, 1) + key.substr(2);
}

/// The first array of objects in `object`, where a nested misspelling can hide.
nlohmann::json* FirstNestedObject(nlohmann::json& object, std::string& path) {
    // Keys come in sorted order, so the choice is the same on each run. The pointer returned leads
    // into object and is valid only as long as that is.
    for (auto& [key, value] : object.items()) {
        if (value.is_array() && !value.empty() && value[0].is_object() && !value[0].empty()) {
            path = key + "[0].";
            return &value[0];
        }
    }
    return nullptr;
}

} // namespace

TEST(AuthoredFiles, EveryFileLoadsWithoutAnError) {
    Tests::HeadlessEngine engine;
    Content::RegisterContent();
    Tests::LogCapture log;
    for (const auto& [name, file] : AuthoredFiles()) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(EXPECT_NE(Engine::Resources::Load<Engine::DataAsset>(name), nullptr));
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// One file of every asset kind, with a key misspelt at the top and in its first nested object.
TEST(AuthoredFiles, AMisspeltKeyStopsTheLoadNamingTheFileAndTheKey) {
    std::map<std::string, std::string> fileOfKind;
    for (const auto& [name, file] : AuthoredFiles()) {
        // emplace keeps the first name it gets for a kind; a file without a type counts as a kind
        // of its own.
        fileOfKind.emplace(ReadJson(file).value("type", name), name);
    }
    ASSERT_GE(fileOfKind.size(), 20u);
    for (const auto& [kind, name] : fileOfKind) {
        for (bool nested : {false, true}) {
            nlohmann::json root = ReadJson(DataFolder / (name + ".json"));
            std::string at;
            nlohmann::json* object = nested ? FirstNestedObject(root, at) : &root;
            // This kind has no array of objects, so there is no nested key to misspell.
            if (object == nullptr) {
                continue;
            }
            SCOPED_TRACE(kind + (nested ? " nested" : ""));
            // rbegin is the last key in sorted order; when that is "type", the first key is
            // misspelt instead.
            std::string key = object->rbegin().key() == "type" ? object->begin().key() : object->rbegin().key();
            const std::string wrong = Misspelt(key);
            (*object)[wrong] = (*object)[key]; // beside the right one, so no required key goes missing

            Tests::TempDir copy;
            std::filesystem::copy(DataFolder, copy.Path(), std::filesystem::copy_options::recursive);
            const std::filesystem::path file = copy / (name + ".json");
            // The stream is a temporary, closed at the end of this statement, so the load below
            // reads the complete file.
            std::ofstream(file) << root.dump(2);
            Tests::HeadlessEngine engine;
            Content::RegisterContent();
            Engine::Resources::SetDataFolder(copy.Path());
            try {
                Engine::Resources::Load<Engine::DataAsset>(name);
                ADD_FAILURE() << "loaded with \"" << wrong << "\"";
            } catch (const Engine::DataError& error) {
                // For "mass" in the first entry of "parts" this looks for the file's path followed
                // by: field 'parts[0].mss': unknown key.
                EXPECT_NE(std::string(error.what()).find(file.string() + ": field '" + at + wrong + "': unknown key"),
                          std::string::npos)
                    << error.what();
            }
        }
    }
}
