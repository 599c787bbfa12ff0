#pragma once

#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/TextLayout.h"
#include "Engine/Ui/UiRevision.h"

#include <string>
#include <string_view>

namespace Engine {

/// Text in its rectangle: one face and size, aligned, wrapped at the rectangle's width unless wrapping is off,
/// running over the rectangle when it does not fit. With rich text on (the default) the small tag subset of
/// RichText styles parts of it; switch it off for text a player typed, so that it shows as written. Text that
/// is not valid UTF-8 shows a replacement character for each bad byte. Not a raycast target unless set.
class Label final : public Graphic {
public:
    Label();

    const std::string& GetText() const { return text; }
    void SetText(std::string_view value);
    FontFace GetFace() const { return style.face; }
    void SetFace(FontFace value);
    /// Em height in reference units.
    float GetFontSize() const { return style.size; }
    void SetFontSize(float value);
    Alignment GetAlignment() const { return style.alignment; }
    void SetAlignment(Alignment value);
    bool GetWrap() const { return style.wrap; }
    void SetWrap(bool value);
    bool GetRichText() const { return richText; }
    void SetRichText(bool value);
    float GetLineSpacing() const { return style.lineSpacing; }
    void SetLineSpacing(float value);
    /// Unwrapped text wider than the rectangle is drawn smaller, to the rectangle's width (names a player typed).
    bool GetShrinkToFit() const { return shrinkToFit; }
    void SetShrinkToFit(bool value);

    /// The text laid out in the current rectangle.
    const TextLayout& GetLayout() const;
    /// The size the text wants: its widest line unwrapped, and its height when wrapped at the current width.
    Vec2 GetPreferredSize() const;

    void Draw(UiPainter& painter) const override;

private:
    void Changed() {
        stale = unwrappedStale = true;
        UiRevision::Bump(*this);
    }

    std::string text;
    TextStyle style;
    bool richText = true;
    bool shrinkToFit = false;
    mutable TextLayout layout;
    mutable Vec2 layoutBox{-1, -1};
    mutable bool stale = true;
    mutable Vec2 unwrapped;
    mutable bool unwrappedStale = true;
};

} // namespace Engine
