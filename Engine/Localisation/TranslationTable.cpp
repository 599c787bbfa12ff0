#include "Engine/Localisation/TranslationTable.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/FileSystem.h"

#include <cstdint>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {

using Json = nlohmann::json;

constexpr std::string_view TermsMember = "terms";
constexpr std::string_view LanguageMember = "language";
constexpr std::string_view CodeMember = "code";

[[noreturn]] void Invalid(std::string_view what) {
    throw std::invalid_argument(std::string(what));
}

/// Watches the parse: refuses a member given twice at the top, skips a term given twice, and drops anything nested
/// below the terms (a file holds no deeper values), which bounds what a hostile file can build. Bad entries are
/// collected to be logged once the file is known to be a table.
class ParseWatcher {
public:
    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (depth == 1) {
                if (!members.insert(key).second) {
                    Invalid(fmt::format("\"{}\" is given twice", key));
                }
                member = key;
            } else if (depth == 2 && member == TermsMember) {
                term = key;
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
            if (depth == 2 && member == TermsMember && !duplicate) {
                problems.push_back(fmt::format("term \"{}\" is not translated by a text; skipped", term));
            }
            return false;
        }
        return true;
    }

    std::vector<std::string> problems;

private:
    std::set<std::string, std::less<>> members;
    std::set<std::string, std::less<>> terms;
    std::string member;
    std::string term;
    bool duplicate = false;
};

std::string RequireText(const Json& root, std::string_view name) {
    auto found = root.find(name);
    if (found == root.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
        Invalid(fmt::format("\"{}\" is missing or not a text", name));
    }
    return found->get<std::string>();
}

TranslationTable ParseTable(std::string_view text, std::string_view fileName) {
    ParseWatcher watcher;
    Json root;
    try {
        root = Json::parse(text, std::ref(watcher));
    } catch (const Json::exception& error) {
        Invalid(fmt::format("not valid JSON: {}", error.what()));
    }
    if (!root.is_object()) {
        Invalid("not a JSON object");
    }
    for (const auto& [name, value] : root.items()) {
        if (name != LanguageMember && name != CodeMember && name != TermsMember) {
            Invalid(fmt::format("unknown member \"{}\"", name));
        }
    }
    TranslationTable table;
    table.language = RequireText(root, LanguageMember);
    table.code = RequireText(root, CodeMember);
    auto terms = root.find(TermsMember);
    if (terms == root.end() || !terms->is_object()) {
        Invalid("\"terms\" is missing or not an object");
    }
    for (auto& [term, translation] : terms->items()) {
        if (translation.is_discarded()) {
            continue; // a list, reported by the watcher
        }
        if (!translation.is_string()) {
            watcher.problems.push_back(fmt::format("term \"{}\" is not translated by a text; skipped", term));
            continue;
        }
        table.terms.emplace(term, std::move(translation.get_ref<std::string&>()));
    }
    for (const auto& problem : watcher.problems) {
        Log::Error(fmt::format("translation table \"{}\": {}", fileName, problem));
    }
    return table;
}

} // namespace

const std::string* TranslationTable::Find(std::string_view term) const {
    auto found = terms.find(term);
    return found == terms.end() ? nullptr : &found->second;
}

TranslationTable TranslationTable::Parse(std::string_view text, std::string_view fileName) {
    try {
        return ParseTable(text, fileName);
    } catch (const std::invalid_argument& error) {
        Invalid(fmt::format("translation table \"{}\": {}", fileName, error.what()));
    }
}

TranslationTable TranslationTable::Load(const std::filesystem::path& file) {
    auto bytes = FileSystem::ReadAll(file, MaxFileBytes);
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file.string());
}

} // namespace Engine
