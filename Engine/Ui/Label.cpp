/*
 * Holds a text with its style and draws it from a cached layout. Setters store a value and call
 * Changed; GetLayout rebuilds only when the cache is stale or the rectangle's size differs from
 * the last build, and Draw paints the resulting runs.
 */
#include "Engine/Ui/Label.h"

#include "Engine/Core/Utf8.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Label::Label() {
    raycastTarget = false;
}

void Label::SetText(std::string_view value) {
    if (value == text) {
        return;
    }
    text = Utf8::IsValid(value) ? std::string(value) : Utf8::Sanitize(value);
    Changed();
}

void Label::SetFace(FontFace value) {
    style.face = value;
    Changed();
}

void Label::SetFontSize(float value) {
    // NaN or infinity keeps the former size.
    style.size = std::isfinite(value) ? std::clamp(value, 1.0f, 1000.0f) : style.size;
    Changed();
}

void Label::SetAlignment(Alignment value) {
    style.alignment = value;
    Changed();
}

void Label::SetWrap(bool value) {
    style.wrap = value;
    Changed();
}

void Label::SetRichText(bool value) {
    richText = value;
    Changed();
}

void Label::SetShrinkToFit(bool value) {
    shrinkToFit = value;
    Changed();
}

void Label::SetLineSpacing(float value) {
    style.lineSpacing = std::isfinite(value) ? std::clamp(value, 0.1f, 10.0f) : style.lineSpacing;
    Changed();
}

const TextLayout& Label::GetLayout() const {
    Vec2 box = GetRectTransform().GetSize();
    if (stale || box != layoutBox) {
        auto runs = richText ? RichText::Parse(text) : RichText::Plain(text);
        layout = TextLayout::Build(runs, style, box);
        // Glyph widths do not scale quite evenly with the size: a second, slightly smaller try if need be.
        TextStyle smaller = style;
        // Applies only to unwrapped text. In a box 100 wide, text 125 wide at size 20 is retried
        // at 16; if that still measures 102, the second try uses about 15.2.
        for (int attempt = 0; shrinkToFit && !style.wrap && box.x > 0 && layout.size.x > box.x && attempt < 2;
             ++attempt) {
            smaller.size = std::max(1.0f, smaller.size * box.x / layout.size.x * (attempt == 0 ? 1.0f : 0.97f));
            layout = TextLayout::Build(runs, smaller, box);
        }
        layoutBox = box;
        stale = false;
    }
    return layout;
}

Vec2 Label::GetPreferredSize() const {
    if (unwrappedStale) {
        auto runs = richText ? RichText::Parse(text) : RichText::Plain(text);
        TextStyle oneLine = style;
        oneLine.wrap = false;
        unwrapped = TextLayout::Build(runs, oneLine, {0, 0}).size;
        unwrappedStale = false;
    }
    Vec2 size = unwrapped;
    // Wrapped height depends on the current box width, while the reported width stays that of the
    // unwrapped text.
    if (style.wrap) {
        size.y = GetLayout().size.y;
    }
    return size;
}

void Label::Draw(UiPainter& painter) const {
    const TextLayout& laidOut = GetLayout();
    Rect rect = GetRectTransform().GetRect();
    // Runs are placed from the rectangle's top-left corner, with y pointing up.
    Vec2 origin{rect.min.x, rect.max.y};
    for (const PlacedRun& run : laidOut.runs) {
        // A run's own colour wins over the label's.
        painter.Text(run, origin, run.color.value_or(color));
    }
}

} // namespace Engine
