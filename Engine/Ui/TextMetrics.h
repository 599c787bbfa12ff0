#pragma once

#include "Engine/Render/Shapes.h"

#include <string_view>

namespace Engine {

/// How wide text is and how tall its lines are, from the advance widths and kerning of the faces the
/// platform draws with (DejaVu), so that labels lay out the same with a window, offscreen and headless.
/// Sizes are em heights in any unit; results are in that unit. A character the table lacks counts as
/// wide as an "o"; a wrong byte as one replacement character.
class TextMetrics {
public:
    static float Width(FontFace face, float size, std::string_view text);
    /// The width of one character, with the kerning after `previous` (0 for none).
    static float Advance(FontFace face, float size, char32_t character, char32_t previous = 0);
    /// From one line's top to the next one's.
    static float LineHeight(FontFace face, float size);
    /// From a line's top to its baseline.
    static float Ascent(FontFace face, float size);
    /// Drawn from the emoji font even where the face has a glyph of its own (DejaVu draws some as outlines).
    static bool IsEmoji(char32_t character) { return character >= 0x1F000 && character <= 0x1FAFF; }
    /// True when `text` reads right to left as a paragraph: its first strong letter is Arabic, Hebrew or the like.
    static bool IsRightToLeft(std::string_view text);
};

} // namespace Engine
