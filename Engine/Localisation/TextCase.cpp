#include "Engine/Localisation/TextCase.h"

#include "Engine/Core/Utf8.h"

#include <array>
#include <cstddef>
#include <utf8proc.h>

namespace Engine {

namespace {

using CodePoint = utf8proc_int32_t;

void Append(std::string& out, CodePoint point) {
    Utf8::Append(out, static_cast<char32_t>(point));
}

template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
    Utf8::ForEach(text, [&](char32_t point, std::size_t, std::size_t) { visit(static_cast<CodePoint>(point)); });
}

/// A lower-case letter that folds to several letters ("ß" to "ss", "ﬁ" to "fi"): its upper case is that of those
/// letters, as Unicode's full case mapping has it (utf8proc's own upper case of "ß" is "ẞ"). Count 0 for every other
/// letter.
struct Expansion {
    std::array<CodePoint, 4> points{};
    std::size_t count = 0;
};

Expansion ExpandForUpperCase(CodePoint point) {
    Expansion expansion;
    if (utf8proc_category(point) != UTF8PROC_CATEGORY_LL) {
        return expansion;
    }
    int boundClass = 0; // unused without UTF8PROC_CHARBOUND
    auto count =
        utf8proc_decompose_char(point, expansion.points.data(), static_cast<utf8proc_ssize_t>(expansion.points.size()),
                                UTF8PROC_CASEFOLD, &boundClass);
    if (count > 1 && static_cast<std::size_t>(count) <= expansion.points.size()) {
        expansion.count = static_cast<std::size_t>(count);
    }
    return expansion;
}

void AppendUpper(std::string& out, CodePoint point) {
    auto expansion = ExpandForUpperCase(point);
    if (expansion.count == 0) {
        Append(out, utf8proc_toupper(point));
        return;
    }
    for (std::size_t i = 0; i < expansion.count; ++i) {
        Append(out, utf8proc_toupper(expansion.points[i]));
    }
}

/// Title case of a lower-case letter: only the first letter of an expansion is raised ("ß" gives "Ss").
void AppendTitle(std::string& out, CodePoint point) {
    auto expansion = ExpandForUpperCase(point);
    if (expansion.count == 0) {
        Append(out, utf8proc_totitle(point));
        return;
    }
    Append(out, utf8proc_totitle(expansion.points[0]));
    for (std::size_t i = 1; i < expansion.count; ++i) {
        Append(out, expansion.points[i]);
    }
}

bool IsLetter(utf8proc_category_t category) {
    return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

/// Characters after which a letter goes on the word rather than beginning one.
bool KeepsWordGoing(CodePoint point) {
    auto category = utf8proc_category(point);
    return IsLetter(category) || (category >= UTF8PROC_CATEGORY_MN && category <= UTF8PROC_CATEGORY_NO) ||
           point == U'\'' || point == U'\u2019';
}

} // namespace

std::string TextCase::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&](CodePoint point) { AppendUpper(out, point); });
    return out;
}

std::string TextCase::ToLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&](CodePoint point) { Append(out, utf8proc_tolower(point)); });
    return out;
}

std::string TextCase::ToTitle(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inWord = false;
    ForEachCodePoint(text, [&](CodePoint point) {
        CodePoint lower = utf8proc_tolower(point);
        if (!inWord && IsLetter(utf8proc_category(lower))) {
            AppendTitle(out, lower);
        } else {
            Append(out, lower);
        }
        inWord = KeepsWordGoing(point);
    });
    return out;
}

} // namespace Engine
