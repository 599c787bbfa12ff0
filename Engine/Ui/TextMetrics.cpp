/*
 * Measures text in whole font units from static tables and scales the sum to the asked size at the
 * end. Units finds one character's advance, first in the face's own table, then in the fallback
 * fonts, then as the width of an "o", and adds the kerning with the character before it. Width
 * sums these and, when it has met Arabic letters, measures a second time on the joined forms that
 * FriBidi supplies. FriBidi's character types also decide the reading direction.
 */
#include "Engine/Ui/TextMetrics.h"

#include "Engine/Core/Utf8.h"

#include <algorithm>
#include <array>
#include <fribidi.h>
#include <span>
#include <string>
#include <vector>

namespace Engine {

namespace {

struct FaceInfo {
    int unitsPerEm;
    int ascender;
    int descender;
    int lineHeight;
};
struct GlyphAdvance {
    char32_t character;
    int advance;
};
struct KernPair {
    char32_t left;
    char32_t right;
    int amount;
};

#include "Engine/Ui/FontMetricsData.inc"

/// A font the window draws what the face lacks with: its advances in its own units.
struct FallbackFace {
    FaceInfo info;
    std::span<const GlyphAdvance> advances;
};

// The spans only view the tables, which therefore have to live as long as the face. `fallback` is
// the advance of "o" in this face's units.
struct Face {
    FaceInfo info;
    std::span<const GlyphAdvance> advances;
    std::span<const KernPair> kerning;
    int fallback;
    /// Asked in order, as the window's shaper asks them.
    std::array<FallbackFace, 3> fallbacks;
};

// Binary search, so the table must be sorted by character. Returns -1 for a missing character,
// because 0 is a valid advance.
int AdvanceIn(std::span<const GlyphAdvance> advances, char32_t character) {
    auto it = std::lower_bound(advances.begin(), advances.end(), character,
                               [](const GlyphAdvance& g, char32_t c) { return g.character < c; });
    return it != advances.end() && it->character == character ? it->advance : -1;
}

Face MakeFace(const FaceInfo& info, std::span<const GlyphAdvance> advances, std::span<const KernPair> kerning,
              bool bold) {
    return {info,
            advances,
            kerning,
            AdvanceIn(advances, U'o'),
            {FallbackFace{bold ? ArabicBoldInfo : ArabicInfo, bold ? ArabicBoldAdvances : ArabicAdvances},
             FallbackFace{bold ? HebrewBoldInfo : HebrewInfo, bold ? HebrewBoldAdvances : HebrewAdvances},
             FallbackFace{EmojiInfo, EmojiAdvances}}};
}

/// The advance of a character the face lacks, in the face's units, from the first fallback that has it.
int FallbackUnits(const Face& face, char32_t character) {
    for (const FallbackFace& fallback : face.fallbacks) {
        const int advance = AdvanceIn(fallback.advances, character);
        if (advance >= 0) {
            // Converts between em sizes: an advance of 500 in a font of 1000 units per em becomes
            // 500 * 2048 / 1000 = 1024 in a face of 2048. Multiplying first keeps the precision
            // that an integer division would lose.
            return static_cast<int>(static_cast<long>(advance) * face.info.unitsPerEm / fallback.info.unitsPerEm);
        }
    }
    return -1;
}

const Face& FaceOf(FontFace face) {
    // Built once, on the first call. The order must match the indexes returned below.
    static const std::array<Face, 3> faces{MakeFace(SansInfo, SansAdvances, SansKerning, false),
                                           MakeFace(SansBoldInfo, SansBoldAdvances, SansBoldKerning, true),
                                           MakeFace(SansMonoInfo, SansMonoAdvances, SansMonoKerning, false)};
    switch (face) {
    case FontFace::SansBold:
        return faces[1];
    case FontFace::SansMono:
        return faces[2];
    case FontFace::Sans:
        break;
    }
    return faces[0];
}

// Units of the face's em for one character.
int Units(const Face& face, char32_t character, char32_t previous) {
    // Treats an emoji as missing from the face, so that its width comes from the fallbacks.
    int advance = TextMetrics::IsEmoji(character) ? -1 : AdvanceIn(face.advances, character);
    if (advance < 0) {
        advance = FallbackUnits(face, character);
    }
    if (advance < 0) {
        advance = face.fallback;
    }
    // Zero means there is no character before this one. Pairs outside the ASCII range skip the
    // search.
    if (previous != 0 && previous < 127 && character < 127) {
        // The pairs must be sorted by left character, then by right, as this comparison reads
        // them.
        auto it = std::lower_bound(face.kerning.begin(), face.kerning.end(), std::pair{previous, character},
                                   [](const KernPair& k, std::pair<char32_t, char32_t> p) {
                                       return k.left < p.first || (k.left == p.first && k.right < p.second);
                                   });
        if (it != face.kerning.end() && it->left == previous && it->right == character) {
            advance += it->amount;
        }
    }
    return advance;
}

bool IsArabic(char32_t character) {
    return (character >= 0x0600 && character <= 0x06FF) || (character >= 0x0750 && character <= 0x077F);
}

/// Arabic letters in their joined forms (the presentation forms the window's shaping draws), which are narrower
/// than the letters alone.
std::u32string Joined(std::string_view text) {
    std::u32string points;
    Utf8::ForEach(text, [&](char32_t character, std::size_t, std::size_t) { points.push_back(character); });
    const auto n = static_cast<FriBidiStrIndex>(points.size());
    // FriBidi works on the same memory, so the shaping below rewrites `points` in place.
    auto* chars = reinterpret_cast<FriBidiChar*>(points.data());
    std::vector<FriBidiCharType> types(points.size());
    std::vector<FriBidiBracketType> brackets(points.size());
    std::vector<FriBidiLevel> levels(points.size(), 0);
    std::vector<FriBidiArabicProp> joining(points.size());
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    // Leaves the paragraph direction to be found from the text itself.
    FriBidiParType base = FRIBIDI_PAR_ON;
    // Zero reports a failure; the letters are then measured unjoined.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) {
        return points;
    }
    // These three calls build on each other: each letter's joining type, then its form beside its
    // neighbours, then the character for that form.
    fribidi_get_joining_types(chars, n, joining.data());
    fribidi_join_arabic(types.data(), n, levels.data(), joining.data());
    fribidi_shape_arabic(FRIBIDI_FLAGS_ARABIC, levels.data(), n, joining.data(), chars);
    return points;
}

} // namespace

bool TextMetrics::IsRightToLeft(std::string_view text) {
    bool rightToLeft = false;
    bool decided = false;
    Utf8::ForEach(text, [&](char32_t character, std::size_t, std::size_t) {
        // The first strong character decides. Digits and spaces are not strong, so in "12 abc" it
        // is the "a"; text without a strong character counts as left to right.
        if (decided) {
            return;
        }
        FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(character));
        if (FRIBIDI_IS_STRONG(type)) {
            rightToLeft = FRIBIDI_IS_RTL(type);
            decided = true;
        }
    });
    return rightToLeft;
}

float TextMetrics::Width(FontFace face, float size, std::string_view text) {
    const Face& metrics = FaceOf(face);
    long units = 0;
    char32_t previous = 0;
    bool arabic = false;
    const auto add = [&](char32_t character) {
        units += Units(metrics, character, previous);
        previous = character;
        arabic = arabic || IsArabic(character);
    };
    // Readouts are measured every frame: only Arabic text pays for the joining and its copy.
    Utf8::ForEach(text, [&](char32_t character, std::size_t, std::size_t) { add(character); });
    if (arabic) {
        // Starts again from nothing, as the first pass already added the unjoined widths.
        units = 0;
        previous = 0;
        for (const char32_t character : Joined(text)) {
            add(character);
        }
    }
    // For example, 1024 units at size 32 in a face of 2048 units per em give 16.
    return static_cast<float>(units) * size / static_cast<float>(metrics.info.unitsPerEm);
}

float TextMetrics::Advance(FontFace face, float size, char32_t character, char32_t previous) {
    const Face& metrics = FaceOf(face);
    return static_cast<float>(Units(metrics, character, previous)) * size / static_cast<float>(metrics.info.unitsPerEm);
}

float TextMetrics::LineHeight(FontFace face, float size) {
    const FaceInfo& info = FaceOf(face).info;
    return static_cast<float>(info.lineHeight) * size / static_cast<float>(info.unitsPerEm);
}

float TextMetrics::Ascent(FontFace face, float size) {
    const FaceInfo& info = FaceOf(face).info;
    return static_cast<float>(info.ascender) * size / static_cast<float>(info.unitsPerEm);
}

} // namespace Engine
