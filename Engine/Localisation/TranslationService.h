#pragma once

#include "Engine/Core/CallbackList.h"
#include "Engine/Localisation/TranslationTable.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace Engine {

/// Translates terms into the current language, from one translation table per language. The language is chosen
/// by name and code ("English"/"en", "German"/"de"); the service does not store the choice, the game keeps it in
/// the device's stored settings. A term that the current language lacks is shown in the default language, else as
/// the term itself, with one warning per language and term. Main thread only.
class TranslationService {
public:
    static constexpr std::string_view DefaultLanguage = "English";
    static constexpr std::string_view DefaultLanguageCode = "en";

    using ListenerId = std::uint64_t;

    /// No tables yet; the current language is the default one.
    TranslationService();

    /// The game's service.
    static TranslationService& Instance();

    /// Replaces the tables with those of every "*.json" file in `folder`, read in name order. A file that cannot
    /// be read or is no table, or whose code an earlier file has, is logged as an error naming it and skipped.
    /// Returns how many tables were read. Listeners are not called.
    std::size_t LoadTables(const std::filesystem::path& folder);
    /// Adds `table`, replacing the one with its code.
    void AddTable(TranslationTable table);

    /// Makes the language with this code (or, when no table has the code, this name) the current one. An unknown
    /// language is logged as a warning and the default language is chosen. When the language changes, or `force` is
    /// set, the language-changed listeners are called.
    void SetLanguageAndCode(std::string_view name, std::string_view code, bool force = false);
    const std::string& CurrentLanguage() const { return currentLanguage; }
    const std::string& CurrentLanguageCode() const { return currentCode; }

    /// The translation of `term` into the current language; see the class for a missing term.
    std::string GetTranslation(std::string_view term) const;

    /// Calls `listener` after each change of language, until removed. Listeners added or removed during the calls
    /// take effect from the next change; an exception a listener throws is logged, and the others still run.
    ListenerId AddLanguageChangedListener(std::function<void()> listener);
    /// Does nothing for an id that is not (or no longer) listening.
    void RemoveLanguageChangedListener(ListenerId id);

private:
    const TranslationTable* FindTable(std::string_view code) const;

    std::map<std::string, TranslationTable, std::less<>> tables; // by code
    std::string currentLanguage;
    std::string currentCode;
    CallbackList<> languageChanged;
    mutable std::set<std::string, std::less<>> warnedTerms; // code, a zero byte, term
};

} // namespace Engine
