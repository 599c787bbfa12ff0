#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Render/RenderDevice.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Text in any script, a line at a time: the Unicode bidirectional algorithm (FriBidi) puts its runs in the order
/// they read, each character takes the first font of the face's list that has it (DejaVu, then Noto's Arabic and
/// Hebrew, CJK where installed, then an emoji font; emoji ask the emoji font first), and SDL_ttf's HarfBuzz
/// shapes each run in its own direction and script.
class SdlTextShaper {
public:
    /// Opens a font file at a pixel size, or null; the shaper keeps no font of its own.
    using OpenFont = std::function<TTF_Font*(const std::filesystem::path& file, int pixelSize)>;

    explicit SdlTextShaper(OpenFont open) : open(std::move(open)) {}

    /// The text white on a clear ARGB surface, lines one under another and each from the left edge; null when
    /// nothing is drawn. `primary` is the face's own font: its ascent and line skip place every line.
    SDL_Surface* Render(TTF_Font* primary, FontFace face, int pixelSize, std::string_view text);
    /// The size Render gives.
    Vec2 Measure(TTF_Font* primary, FontFace face, int pixelSize, std::string_view text);

    /// The fallback fonts of a face, in the order they are asked, the emoji font last; only those present.
    static const std::vector<std::filesystem::path>& Fallbacks(FontFace face);

    /// A stretch of one line that one font draws in one direction, in logical order.
    struct Run {
        std::string utf8;
        TTF_Font* font = nullptr;
        bool rightToLeft = false;
        const char* script = "Zzzz";
    };
    /// The runs of one line (no line breaks) in the order they show from left to right.
    std::vector<Run> Runs(TTF_Font* primary, FontFace face, int pixelSize, std::u32string_view line);

private:
    TTF_Font* FontFor(char32_t point, TTF_Font* primary, FontFace face, int pixelSize);
    static void Prepare(const Run& run);

    OpenFont open;
};

} // namespace Engine
