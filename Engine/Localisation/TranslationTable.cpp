/*
 * Turns the JSON text of a translation file into a TranslationTable in two stages. While the text
 * is parsed, ParseWatcher sees each key and opening bracket and drops or refuses what the finished
 * JSON tree could no longer show, such as a repeated key. Parse then checks the members of that
 * tree and copies the texts out. Faults in the file as a whole throw, while faults in single terms
 * gather in the watcher's `problems` and are logged at the end.
 */
#include "Engine/Localisation/TranslationTable.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Device/FileSystem.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace Engine {

namespace {

using Json = nlohmann::json;

constexpr std::string_view TermsMember = "terms";
constexpr std::string_view LanguageMember = "language";
constexpr std::string_view CodeMember = "code";

/// Watches the parse: refuses a member given twice at the top, skips a term given twice, and drops anything nested
/// below the terms (a file holds no deeper values), which bounds what a hostile file can build. Bad entries are
/// collected to be logged once the file is known to be a table.
class ParseWatcher {
public:
    explicit ParseWatcher(std::string_view fileName) : file(fileName) {}

    // Called by the parser; returning false discards the value concerned. Depth 1 is a key of the
    // outermost object and depth 2 a key inside one of its members, so in {"terms": {"A": "x"}}
    // "terms" comes at depth 1 and "A" at depth 2.
    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (depth == 1) {
                if (!members.insert(key).second) {
                    throw DataError(fmt::format("{}: field '{}': given twice", file, key));
                }
                member = key;
            } else if (depth == 2 && member == TermsMember) {
                term = key;
                // Remembered until the next term, because the parser still reports the start of an
                // object or list whose key was refused.
                duplicate = !terms.insert(key).second;
                if (duplicate) {
                    problems.push_back(fmt::format("term \"{}\" is given twice; the first is kept", key));
                    return false;
                }
            }
            return true;
        }
        bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= 2) {
            // A repeated term already has its message, so a nested value under it adds no second
            // one. Deeper levels are dropped without a message of their own.
            if (depth == 2 && member == TermsMember && !duplicate) {
                problems.push_back(NotATextProblem(term));
            }
            return false;
        }
        return true;
    }

    static std::string NotATextProblem(std::string_view badTerm) {
        return fmt::format("term \"{}\" is not translated by a text; skipped", badTerm);
    }

    std::vector<std::string> problems;

private:
    // Only a view: the name passed in must outlive the watcher, as it does in Parse.
    std::string_view file;
    std::set<std::string, std::less<>> members;
    std::set<std::string, std::less<>> terms;
    std::string member;
    std::string term;
    bool duplicate = false;
};

std::string RequireText(const JsonReader& reader, std::string_view name) {
    std::string text;
    reader.Require(name, text);
    if (text.empty()) {
        reader.Fail(name, "empty");
    }
    return text;
}

} // namespace

const std::string* TranslationTable::Find(std::string_view term) const {
    auto found = terms.find(term);
    return found == terms.end() ? nullptr : &found->second;
}

TranslationTable TranslationTable::Parse(std::string_view text, std::string_view fileName) {
    ParseWatcher watcher(fileName);
    Json root;
    try {
        // The parser takes its callback by value. Without std::ref it would fill a copy, and the
        // problems found would be lost.
        root = Json::parse(text, std::ref(watcher));
    } catch (const Json::parse_error& error) {
        std::string detail = error.what();
        if (auto at = detail.find("parse error "); at != std::string::npos) {
            detail.erase(0, at + std::string_view("parse error ").size());
        }
        throw DataError(fmt::format("{}: not valid JSON {}", fileName, detail));
    } catch (const Json::exception& error) {
        // A number too large to hold, and the like.
        throw DataError(fmt::format("{}: not valid JSON: {}", fileName, error.what()));
    }
    JsonReader reader(root, std::string(fileName));
    // Runs before the required members are read, so a misspelt "langauge" is reported as unknown
    // rather than "language" as missing.
    for (const auto& [name, value] : root.items()) {
        if (name != LanguageMember && name != CodeMember && name != TermsMember) {
            reader.Fail(name, "unknown member");
        }
    }
    TranslationTable table;
    table.language = RequireText(reader, LanguageMember);
    table.code = RequireText(reader, CodeMember);
    if (!reader.Has(TermsMember)) {
        reader.Fail(TermsMember, "missing");
    }
    reader.ReadObject(TermsMember, [&](const JsonReader& terms) {
        // The keys here are the terms themselves, not a fixed set of member names.
        terms.AcceptAnyKeys();
        for (const auto& [term, translation] : terms.GetJson().items()) {
            // Tested before is_string, which is false for a discarded value too and would report
            // the term a second time.
            if (translation.is_discarded()) {
                continue; // a list, reported by the watcher
            }
            if (!translation.is_string()) {
                watcher.problems.push_back(ParseWatcher::NotATextProblem(term));
                continue;
            }
            table.terms.emplace(term, translation.get<std::string>());
        }
    });
    // Problems found while parsing come first: for {"A": 5, "B": {}} the message about "B"
    // precedes the one about "A".
    for (const auto& problem : watcher.problems) {
        Log::Error(fmt::format("{}: {}", fileName, problem));
    }
    return table;
}

TranslationTable TranslationTable::Load(const std::filesystem::path& file) {
    // `bytes` has to live until Parse returns, since Parse gets only a view of it. The table holds
    // its own strings.
    auto bytes = FileSystem::ReadAll(file, MaxFileBytes);
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file.string());
}

} // namespace Engine
