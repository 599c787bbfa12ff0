#pragma once

#include "Engine/Core/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A piece of text in one style.
struct StyledRun {
    std::string text;
    bool bold = false;
    std::optional<Color> color; ///< none: the label's colour
    float sizeScale = 1;        ///< times the label's size
    std::optional<float> size;  ///< an absolute size, when a tag gave one (then `sizeScale` is 1)
};

/// The small rich-text subset the screens use: <b>bold</b>, <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>,
/// <size=150%> or <size=40> ... </size>, and <allcaps>...</allcaps> (upper case), nested. Anything else that looks like
/// a tag (unknown, malformed, unbalanced, or nested too deep) stays in the text as it was written, so no input can
/// break a label.
class RichText {
public:
    static constexpr int MaxDepth = 16;

    static std::vector<StyledRun> Parse(std::string_view text);
    /// The whole text as one plain run (rich text off: what a player typed).
    static std::vector<StyledRun> Plain(std::string_view text);
};

} // namespace Engine
