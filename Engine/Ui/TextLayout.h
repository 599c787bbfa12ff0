#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Render/Shapes.h"
#include "Engine/Ui/Alignment.h"
#include "Engine/Ui/RichText.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// How a label sets its text.
struct TextStyle {
    FontFace face = FontFace::Sans;
    float size = 32; ///< em height in layout units
    Alignment alignment = Alignment::TopLeft;
    bool wrap = true;      ///< break lines at spaces (and inside a word longer than the box) to fit the width
    float lineSpacing = 1; ///< times the natural line height
};

/// One piece of a laid-out line: drawn as one text image.
struct PlacedRun {
    std::string text;
    FontFace face = FontFace::Sans;
    float size = 32;
    std::optional<Color> color; ///< none: the label's own colour
    Vec2 topLeft;               ///< from the box's top-left corner, y up (so lines go negative)
    float width = 0;
};

/// Text broken into lines and placed in a box. Line breaks in the text always start a new line.
struct TextLayout {
    std::vector<PlacedRun> runs;
    Vec2 size; ///< of the text itself: the widest line, and all lines
    int lineCount = 0;

    /// Lays `runs` out in a box of `box` layout units (a width of 0 or less never wraps).
    static TextLayout Build(const std::vector<StyledRun>& runs, const TextStyle& style, Vec2 box);
};

} // namespace Engine
