#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

/// The terms of one language and their translations, as a translation file holds them:
///
///     { "language": "German", "code": "de", "terms": { "MILES TRIP": "{0} MEILEN", ... } }
///
/// Translations are shown as written; placeholders such as {0} are left for the caller to fill.
struct TranslationTable {
    /// A translation file longer than this is not one of ours.
    static constexpr std::size_t MaxFileBytes = std::size_t{4} << 20;

    std::string language; ///< the language's name, e.g. "German"
    std::string code;     ///< the language's code, e.g. "de"
    std::map<std::string, std::string, std::less<>> terms;

    /// The translation of `term`, or null when the table has none. Valid while the table is unchanged.
    const std::string* Find(std::string_view term) const;

    /// The table in a translation file's text; `fileName` names the file in messages. A file that is not a
    /// translation table (not JSON, a missing, empty or wrong "language", "code" or "terms", an unknown member)
    /// throws DataError naming the file and what is wrong. A bad entry (a translation that is not a text, a term
    /// given twice) is logged as an error naming the file and the term, and skipped; the first of two is kept.
    static TranslationTable Parse(std::string_view text, std::string_view fileName);

    /// `Parse` of the file at `file`. Also throws FileError when it cannot be read or is longer than MaxFileBytes.
    static TranslationTable Load(const std::filesystem::path& file);
};

} // namespace Engine
