#include "Engine/Localisation/TextCase.h"

#include <array>
#include <cstddef>
#include <utf8proc.h>

namespace Engine {

namespace {

using CodePoint = utf8proc_int32_t;

constexpr CodePoint ReplacementCharacter = 0xFFFD;

void Append(std::string& out, CodePoint point) {
    std::array<utf8proc_uint8_t, 4> bytes{};
    auto length = utf8proc_encode_char(point, bytes.data());
    out.append(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(length));
}

/// Calls `visit` with each code point of `text`; a byte that begins no valid sequence gives U+FFFD and the next
/// byte is read afresh, so one bad byte costs one character, never the rest of the text.
template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    std::size_t at = 0;
    while (at < text.size()) {
        CodePoint point = -1;
        auto length = utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(text.size() - at), &point);
        if (length <= 0) {
            point = ReplacementCharacter;
            length = 1;
        }
        visit(point);
        at += static_cast<std::size_t>(length);
    }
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
