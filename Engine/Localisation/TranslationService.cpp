/*
 * Keeps one translation table per language code and looks terms up in the table of the current
 * code. LoadTables or AddTable fill the map, SetLanguageAndCode picks the current entry and tells
 * the listeners, and GetTranslation searches the current table and then the default one. The
 * current language is held as strings rather than as a pointer to a table, so tables can be
 * replaced without leaving it dangling.
 */
#include "Engine/Localisation/TranslationService.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/DataError.h"
#include "Engine/Device/FileError.h"

#include <algorithm>
#include <fmt/format.h>
#include <system_error>
#include <utility>
#include <vector>

namespace Engine {

TranslationService::TranslationService() : currentLanguage(DefaultLanguage), currentCode(DefaultLanguageCode) {}

TranslationService& TranslationService::Instance() {
    static TranslationService instance;
    return instance;
}

std::size_t TranslationService::LoadTables(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == ".json" && entry->is_regular_file(error)) {
            files.push_back(entry->path());
        }
    }
    // Returns before the tables are cleared, so a folder that cannot be listed leaves the earlier
    // tables in use.
    if (error) {
        Log::Error(
            fmt::format("translation tables not read: cannot list \"{}\": {}", folder.string(), error.message()));
        return 0;
    }
    // A directory is listed in no specified order. Sorting makes the winner of a shared code
    // repeatable: if a.json and b.json both say "de", a.json is kept.
    std::sort(files.begin(), files.end());

    // The current language and the terms already warned about survive a reload.
    tables.clear();
    std::map<std::string, std::string, std::less<>> fileOfCode;
    for (const auto& file : files) {
        try {
            auto table = TranslationTable::Load(file);
            // Checked before AddTable, which would replace the earlier table. The map also lets
            // the message name the file that took the code first.
            auto [earlier, added] = fileOfCode.emplace(table.code, file.string());
            if (!added) {
                Log::Error(fmt::format("{}: field 'code': \"{}\" is also the code of {}; skipped", file.string(),
                                       table.code, earlier->second));
                continue;
            }
            AddTable(std::move(table));
        } catch (const FileError& fault) {
            Log::Error(fmt::format("translation table not read: {}", fault.what()));
        } catch (const DataError& fault) {
            Log::Error(fmt::format("{}; skipped", fault.what()));
        }
    }
    if (tables.empty()) {
        Log::Error(fmt::format("no translation tables in \"{}\"", folder.string()));
    }
    return tables.size();
}

void TranslationService::AddTable(TranslationTable table) {
    // The key is a copy because the table's own code must stay intact: SetLanguageAndCode reads it
    // back from the table.
    auto code = table.code;
    tables.insert_or_assign(std::move(code), std::move(table));
}

const TranslationTable* TranslationService::FindTable(std::string_view code) const {
    auto found = tables.find(code);
    return found == tables.end() ? nullptr : &found->second;
}

// The code is tried first and the name only if that fails; both must match exactly. With a German
// table under "de", the call ("German", "xx") finds it by name and makes "de" the current code,
// not "xx".
void TranslationService::SetLanguageAndCode(std::string_view name, std::string_view code, bool force) {
    const TranslationTable* table = FindTable(code);
    if (table == nullptr) {
        auto named = std::find_if(tables.begin(), tables.end(),
                                  [&](const auto& entry) { return entry.second.language == name; });
        table = named == tables.end() ? nullptr : &named->second;
    }
    std::string newLanguage(DefaultLanguage);
    std::string newCode(DefaultLanguageCode);
    if (table != nullptr) {
        newLanguage = table->language;
        newCode = table->code;
    } else {
        Log::Warning(fmt::format("no translation table for language \"{}\" (code \"{}\"); showing {}", name, code,
                                 DefaultLanguage));
        // Without a default table the built-in name and code stay, and GetTranslation then returns
        // the terms themselves.
        if (const auto* fallback = FindTable(DefaultLanguageCode)) {
            newLanguage = fallback->language;
        }
    }
    // Must be worked out before the old values are overwritten. Both strings are set before the
    // listeners run, so a listener that calls GetTranslation gets the new language.
    bool changed = newLanguage != currentLanguage || newCode != currentCode;
    currentLanguage = std::move(newLanguage);
    currentCode = std::move(newCode);
    if (changed || force) {
        languageChanged.Invoke("language-changed listener");
    }
}

std::string TranslationService::GetTranslation(std::string_view term) const {
    if (const auto* table = FindTable(currentCode)) {
        // An empty translation still counts as found and is returned as it is.
        if (const auto* translation = table->Find(term)) {
            return *translation;
        }
    }
    const std::string* fallback = nullptr;
    // When the default language is current, its table has just been searched.
    if (currentCode != DefaultLanguageCode) {
        if (const auto* table = FindTable(DefaultLanguageCode)) {
            fallback = table->Find(term);
        }
    }
    std::string warned = currentCode;
    // The zero byte keeps pairs apart that would otherwise join to the same text, such as "a" with
    // "bc" and "ab" with "c".
    warned += '\0';
    warned += term;
    if (warnedTerms.insert(std::move(warned)).second) {
        Log::Warning(fmt::format("term \"{}\" has no translation in {} ({}); showing {}", term, currentLanguage,
                                 currentCode, fallback != nullptr ? DefaultLanguage : "the term"));
    }
    return fallback != nullptr ? *fallback : std::string(term);
}

TranslationService::ListenerId TranslationService::AddLanguageChangedListener(std::function<void()> listener) {
    return languageChanged.Add(std::move(listener));
}

void TranslationService::RemoveLanguageChangedListener(ListenerId id) {
    languageChanged.Remove(id);
}

} // namespace Engine
