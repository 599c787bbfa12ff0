#include "Engine/Ui/TextMetrics.h"

#include "Engine/Core/Utf8.h"

#include <algorithm>
#include <array>
#include <span>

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

struct Face {
    FaceInfo info;
    std::span<const GlyphAdvance> advances;
    std::span<const KernPair> kerning;
    int fallback;
};

int AdvanceIn(std::span<const GlyphAdvance> advances, char32_t character) {
    auto it = std::lower_bound(advances.begin(), advances.end(), character,
                               [](const GlyphAdvance& g, char32_t c) { return g.character < c; });
    return it != advances.end() && it->character == character ? it->advance : -1;
}

Face MakeFace(const FaceInfo& info, std::span<const GlyphAdvance> advances, std::span<const KernPair> kerning) {
    return {info, advances, kerning, AdvanceIn(advances, U'o')};
}

const Face& FaceOf(FontFace face) {
    static const std::array<Face, 3> faces{MakeFace(SansInfo, SansAdvances, SansKerning),
                                           MakeFace(SansBoldInfo, SansBoldAdvances, SansBoldKerning),
                                           MakeFace(SansMonoInfo, SansMonoAdvances, SansMonoKerning)};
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
    int advance = AdvanceIn(face.advances, character);
    if (advance < 0) {
        advance = face.fallback;
    }
    if (previous != 0 && previous < 127 && character < 127) {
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

} // namespace

float TextMetrics::Width(FontFace face, float size, std::string_view text) {
    const Face& metrics = FaceOf(face);
    long units = 0;
    char32_t previous = 0;
    Utf8::ForEach(text, [&](char32_t character, std::size_t, std::size_t) {
        units += Units(metrics, character, previous);
        previous = character;
    });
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
