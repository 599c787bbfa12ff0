/*
 * Lays out and draws text that may mix scripts, directions and fonts. Measure and Render both
 * split the text at line breaks and hand each line to Runs, which picks a font for each character,
 * groups neighbours that share a font and an embedding level, and puts the groups in visual order.
 * The fonts come from the callback given to the constructor, and direction and script are set on
 * the font itself, so a run is prepared just before it is measured or drawn. Render then merges
 * the drawn runs into one surface.
 */
#include "Engine/Platform/Sdl/SdlTextShaper.h"

#include "Engine/Core/Utf8.h"
#include "Engine/Ui/TextMetrics.h"

#include <algorithm>
#include <cstdint>
#include <fribidi.h>

namespace Engine {

namespace {

constexpr const char* Noto = "/usr/share/fonts/truetype/noto/";
constexpr const char* NotoCjk = "/usr/share/fonts/opentype/noto/";
constexpr const char* EmojiFile = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";

/// Marks, joiners and selectors belong to the character before them and take its font.
bool ClingsToThePrevious(char32_t point) {
    // The zero-width joiner, the variation selectors and the emoji skin tones are named here
    // because the bidi test below, which looks for non-spacing marks, does not catch them all.
    if (point == 0x200D || (point >= 0xFE00 && point <= 0xFE0F) || (point >= 0x1F3FB && point <= 0x1F3FF)) {
        return true;
    }
    return fribidi_get_bidi_type(static_cast<FriBidiChar>(point)) == FRIBIDI_TYPE_NSM;
}

// The four-letter script code for HarfBuzz, by Unicode block. Null means the character says
// nothing about the script, and the run keeps what it has.
const char* ScriptOf(char32_t point) {
    if ((point >= 0x0600 && point <= 0x06FF) || (point >= 0x0750 && point <= 0x077F) ||
        (point >= 0x08A0 && point <= 0x08FF) || (point >= 0xFB50 && point <= 0xFDFF) ||
        (point >= 0xFE70 && point <= 0xFEFF)) {
        return "Arab";
    }
    if ((point >= 0x0590 && point <= 0x05FF) || (point >= 0xFB1D && point <= 0xFB4F)) {
        return "Hebr";
    }
    return nullptr;
}

std::u32string Decoded(std::string_view text) {
    std::u32string out;
    Utf8::ForEach(text, [&](char32_t point, std::size_t, std::size_t) { out.push_back(point); });
    return out;
}

std::vector<std::u32string> Lines(std::string_view text) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    // The test includes the end of the text, so a closing line break yields one more, empty line:
    // "a\n" gives "a" and "", and empty text gives a single empty line.
    while (start <= text.size()) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(Decoded(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

} // namespace

// Both lists are built on the first call and kept for the life of the process, so a font file
// installed later is not noticed. The order of the wanted files is the order in which FontFor asks
// them.
const std::vector<std::filesystem::path>& SdlTextShaper::Fallbacks(FontFace face) {
    static const auto build = [](bool bold) {
        const std::string weight = bold ? "Bold" : "Regular";
        std::vector<std::filesystem::path> wanted = {
            std::string(Noto) + "NotoSansArabic-" + weight + ".ttf",
            std::string(Noto) + "NotoSansHebrew-" + weight + ".ttf",
            std::string(Noto) + "NotoSans-" + weight + ".ttf",
            std::string(NotoCjk) + "NotoSansCJK-" + weight + ".ttc",
            std::string(Noto) + "NotoSansSymbols2-Regular.ttf",
            EmojiFile,
        };
        std::vector<std::filesystem::path> present;
        for (auto& file : wanted) {
            std::error_code error;
            // The overload with an error code does not throw, so a folder that cannot be read only
            // leaves its font out.
            if (std::filesystem::is_regular_file(file, error)) {
                present.push_back(std::move(file));
            }
        }
        return present;
    };
    static const std::vector<std::filesystem::path> regular = build(false);
    static const std::vector<std::filesystem::path> bold = build(true);
    return face == FontFace::SansBold ? bold : regular;
}

// Asks the emoji font first for emoji, then the face's own font, then the fallbacks in order. The
// result may be null only when the primary is.
TTF_Font* SdlTextShaper::FontFor(char32_t point, TTF_Font* primary, FontFace face, int pixelSize) {
    const auto& fallbacks = Fallbacks(face);
    auto provides = [point](TTF_Font* font) {
        return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(point)) != 0;
    };
    // The last entry is the emoji font only when its file was found; otherwise the list ends with
    // an ordinary font, which must not be preferred for emoji.
    if (TextMetrics::IsEmoji(point) && !fallbacks.empty() && fallbacks.back() == EmojiFile) {
        if (TTF_Font* emoji = open(fallbacks.back(), pixelSize); provides(emoji)) {
            return emoji;
        }
    }
    if (provides(primary)) {
        return primary;
    }
    for (const auto& file : fallbacks) {
        if (TTF_Font* font = open(file, pixelSize); provides(font)) {
            return font;
        }
    }
    return primary; // its missing-glyph box
}

// Finds each character's embedding level, cuts the line wherever the font or the level changes,
// then reorders the pieces for display. The text inside a run stays in logical order, since the
// shaper turns it round by the run's direction. An empty line or a null primary gives no runs.
std::vector<SdlTextShaper::Run> SdlTextShaper::Runs(TTF_Font* primary, FontFace face, int pixelSize,
                                                    std::u32string_view line) {
    const auto n = static_cast<FriBidiStrIndex>(line.size());
    if (n == 0 || primary == nullptr) {
        return {};
    }
    const auto* chars = reinterpret_cast<const FriBidiChar*>(line.data());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size(), 0);
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_ON; // the first strong letter decides
    // Zero means the algorithm failed; with all levels at 0 the line is then laid out from left to
    // right.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) {
        std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
    }

    std::vector<Run> runs;
    std::vector<FriBidiLevel> runLevels;
    TTF_Font* previous = nullptr;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char32_t point = line[i];
        TTF_Font* font = nullptr;
        // A space after an Arabic letter stays in the Arabic font if that font has one, though the
        // primary has it too. The first character has no previous font and goes through FontFor.
        if (previous != nullptr &&
            (ClingsToThePrevious(point) || (!FRIBIDI_IS_STRONG(types[i]) && !TextMetrics::IsEmoji(point) &&
                                            TTF_GlyphIsProvided32(previous, static_cast<Uint32>(point)) != 0))) {
            font = previous; // a blank or a mark does not break a run of another script
        } else {
            font = FontFor(point, primary, face, pixelSize);
        }
        // runLevels holds one level per run, at the same index, so the two vectors must grow and
        // be reversed together.
        if (runs.empty() || font != previous || levels[i] != runLevels.back()) {
            runs.push_back({{}, font, FRIBIDI_LEVEL_IS_RTL(levels[i]) != 0, "Zzzz"});
            runLevels.push_back(levels[i]);
        }
        Utf8::Append(runs.back().utf8, point);
        // Digits and blanks leave the script alone, so one Arabic letter is enough to mark its
        // whole run.
        if (const char* script = ScriptOf(point)) {
            runs.back().script = script;
        }
        previous = font;
    }

    // Reversed from the highest level down to the lowest odd one: the runs as they read, left to right.
    const FriBidiLevel highest = *std::max_element(runLevels.begin(), runLevels.end());
    // One above the highest stands for "no odd level", so a line that reads wholly from left to
    // right skips the loop below. The line is not empty here, so there is a highest level to find.
    FriBidiLevel lowestOdd = highest + 1;
    for (FriBidiLevel level : runLevels) {
        if ((level & 1) != 0) {
            lowestOdd = std::min(lowestOdd, level);
        }
    }
    // Runs A B C D E at levels 0 1 2 1 0: level 2 reverses C alone, level 1 reverses B C D, and
    // the order becomes A D C B E.
    for (int level = highest; level >= lowestOdd; --level) {
        for (std::size_t start = 0; start < runs.size();) {
            if (runLevels[start] < level) {
                ++start;
                continue;
            }
            std::size_t end = start;
            while (end < runs.size() && runLevels[end] >= level) {
                ++end;
            }
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(start),
                         runs.begin() + static_cast<std::ptrdiff_t>(end));
            std::reverse(runLevels.begin() + static_cast<std::ptrdiff_t>(start),
                         runLevels.begin() + static_cast<std::ptrdiff_t>(end));
            start = end;
        }
    }
    return runs;
}

// These settings stay on the font, which several runs can share, so they must be set again before
// each run is measured or drawn.
void SdlTextShaper::Prepare(const Run& run) {
    TTF_SetFontDirection(run.font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(run.font, run.script);
}

// The width is that of the widest line, each line being the sum of its runs' widths.
Vec2 SdlTextShaper::Measure(TTF_Font* primary, FontFace face, int pixelSize, std::string_view text) {
    if (primary == nullptr || text.empty()) {
        return {};
    }
    float width = 0;
    int lines = 0;
    for (const std::u32string& line : Lines(text)) {
        int x = 0;
        for (const Run& run : Runs(primary, face, pixelSize, line)) {
            Prepare(run);
            int w = 0, h = 0;
            TTF_SizeUTF8(run.font, run.utf8.c_str(), &w, &h);
            x += w;
        }
        width = std::max(width, static_cast<float>(x));
        // Empty lines count as well: "a\n\nb" is three lines high.
        ++lines;
    }
    return {width, static_cast<float>(lines * TTF_FontLineSkip(primary))};
}

// Draws each run to a surface of its own, then merges them once the full size is known. The caller
// owns the surface returned and must free it.
SDL_Surface* SdlTextShaper::Render(TTF_Font* primary, FontFace face, int pixelSize, std::string_view text) {
    if (primary == nullptr || text.empty()) {
        return nullptr;
    }
    struct Piece {
        SDL_Surface* surface;
        int x, y;
    };
    std::vector<Piece> pieces;
    const int skip = TTF_FontLineSkip(primary);
    const int ascent = TTF_FontAscent(primary);
    int width = 0, lines = 0;
    for (const std::u32string& line : Lines(text)) {
        int x = 0;
        for (const Run& run : Runs(primary, face, pixelSize, line)) {
            Prepare(run);
            SDL_Surface* drawn = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
            // A run that cannot be drawn is left out and takes no width; the rest of the line
            // closes up.
            if (drawn == nullptr) {
                continue;
            }
            SDL_Surface* argb = drawn->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? drawn
                                    : SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
            // Conversion makes a new surface, so the drawn one is freed here, also when the
            // conversion failed and returned null.
            if (argb != drawn) {
                SDL_FreeSurface(drawn);
            }
            if (argb == nullptr) {
                continue;
            }
            // On the line's baseline, whatever the run's font.
            pieces.push_back({argb, x, lines * skip + ascent - TTF_FontAscent(run.font)});
            x += argb->w;
        }
        width = std::max(width, x);
        ++lines;
    }
    // The last line needs the font's full height rather than a line skip: three lines with a skip
    // of 20 and a height of 24 make 64 pixels.
    const int height = (lines - 1) * skip + TTF_FontHeight(primary);
    SDL_Surface* out = width > 0 && height > 0
                           ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                           : nullptr;
    if (out != nullptr) {
        SDL_FillRect(out, nullptr, 0);
        SDL_LockSurface(out);
        // White throughout, each pixel as covered as the most covering run: runs that overhang one another join.
        for (const Piece& piece : pieces) {
            SDL_LockSurface(piece.surface);
            for (int y = 0; y < piece.surface->h; ++y) {
                // A fallback font with a higher ascent starts above the line: 22 against the
                // primary's 18 puts its first row at -4 on the first line, and rows outside the
                // surface are dropped.
                const int to = piece.y + y;
                if (to < 0 || to >= height) {
                    continue;
                }
                // Rows are stepped by the pitch in bytes, which may be more than four times the
                // width.
                const auto* from =
                    reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(piece.surface->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * piece.surface->pitch);
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                                             static_cast<std::ptrdiff_t>(to) * out->pitch);
                for (int x = 0; x < piece.surface->w && piece.x + x < width; ++x) {
                    // Alpha is the top byte of an ARGB8888 pixel. Taking the larger value keeps a
                    // clear edge of one run from wiping out the neighbour it overlaps.
                    const std::uint32_t alpha = std::max(from[x] >> 24, row[piece.x + x] >> 24);
                    row[piece.x + x] = alpha << 24 | 0xFFFFFFu;
                }
            }
            SDL_UnlockSurface(piece.surface);
        }
        SDL_UnlockSurface(out);
    }
    // Freed whether or not the output surface could be made.
    for (const Piece& piece : pieces) {
        SDL_FreeSurface(piece.surface);
    }
    return out;
}

} // namespace Engine
