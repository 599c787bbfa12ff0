/*
 * Edits a single line of text with the keyboard while the field has focus, which one field at a
 * time can hold. OnFrame applies the frame's key events to a copy of the text and commits it
 * through Replace, which refreshes the labels and then tells the listeners. New text passes
 * through Limited, which drops control characters and enforces the limits. Refresh shows the part
 * that fits, and PlaceCaret puts the caret or selection band over it. Unfocus ends the edit and
 * reports the final text.
 */
#include "Engine/Ui/InputField.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/TextMetrics.h"

#include <cmath>

namespace Engine {

namespace {

// A held backspace waits half a second, then erases 20 times a second.
constexpr float RepeatDelaySeconds = 0.5f;
constexpr float RepeatSeconds = 0.05f;
constexpr float CaretWidth = 3;

// The one focus slot shared by all fields; returned by reference so that Focus and Unfocus can
// assign it.
Ref<InputField>& FocusedField() {
    static Ref<InputField> field;
    return field;
}

// Covers line breaks and tabs as well as the Unicode line and paragraph separators, which keeps
// the text on one line.
bool IsControl(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point < 0xA0) || point == 0x2028 || point == 0x2029;
}

} // namespace

void InputField::SetText(std::string_view value) {
    Replace(Limited(value, false), true);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    Replace(Limited(value, false), false);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit = std::max(limit, 0);
    // A lower limit cuts the present text at once, and listeners hear of it if anything was lost.
    Replace(Limited(text, false), true);
}

void InputField::SetTextComponent(Ref<Label> label) {
    textComponent = std::move(label);
    if (textComponent) {
        // Typed text must show as it is, and on one line, since the caret is placed from the width
        // of a single line.
        textComponent->SetRichText(false);
        textComponent->SetWrap(false);
    }
    Refresh();
}

void InputField::SetPlaceholder(Ref<Label> label) {
    placeholder = std::move(label);
    Refresh();
}

bool InputField::IsFocused() const {
    const Ref<InputField>& field = FocusedField();
    return field && field.Get() == this;
}

void InputField::Focus() {
    if (IsFocused() || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // The previous field ends its edit first, so its end-edit listeners run before this field
    // takes the focus.
    if (auto previous = FocusedField()) {
        previous->Unfocus();
    }
    FocusedField() = Ref<InputField>(this);
    blinkSeconds = 0;
    Refresh();
}

void InputField::Unfocus() {
    if (!IsFocused()) {
        return;
    }
    // Focus is released before the listeners run, so they see the field unfocused and can focus
    // another one. A repeated call returns above, so each edit ends once.
    FocusedField() = nullptr;
    allSelected = false;
    Refresh();
    endEdit.Invoke("input field end-edit listener", text);
}

Ref<InputField> InputField::Focused() {
    return FocusedField() ? FocusedField() : Ref<InputField>();
}

void InputField::OnPointerClick(PointerEventData& event) {
    (void)event;
    Focus();
}

// Filters `value` as a continuation of `after` and returns only the accepted part. Length counts
// in UTF-16 units: with a limit of 5 and "abc" before it, "defg" yields "de", while a character
// above U+FFFF takes 2 units.
std::string InputField::Limited(std::string_view value, bool typed, std::string_view after) const {
    std::string out;
    std::size_t units = Utf8::Utf16Length(after);
    std::size_t bytes = after.size();
    bool full = false;
    Utf8::ForEach(value, [&](char32_t point, std::size_t at, std::size_t length) {
        // The decoder reports broken bytes as the replacement character, so the bytes tell them
        // from a real one. Broken typed input is dropped; in text set by code it becomes a
        // replacement character, which takes 3 bytes.
        bool invalid = point == Utf8::Replacement && value.substr(at, length) != "\xEF\xBF\xBD";
        if (full || IsControl(point) || (typed && invalid)) {
            return;
        }
        std::size_t pointUnits = point > 0xFFFF ? 2 : 1;
        std::size_t pointBytes = invalid ? 3 : length;
        if ((characterLimit > 0 && units + pointUnits > static_cast<std::size_t>(characterLimit)) ||
            bytes + pointBytes > MaxBytes) {
            // Once one character doesn't fit, all later ones are dropped too, so the result is
            // never a text with a gap.
            full = true;
            return;
        }
        Utf8::Append(out, point);
        units += pointUnits;
        bytes += pointBytes;
    });
    return out;
}

void InputField::Replace(std::string value, bool notify) {
    // Setting the same text causes neither a refresh nor an event.
    if (value == text) {
        return;
    }
    text = std::move(value);
    Refresh();
    if (notify) {
        valueChanged.Invoke("input field value-changed listener", text);
    }
}

namespace {

/// Takes the last character off `text`, with `word` the last word and the blanks after it, with `all` everything.
void EraseBack(std::string& text, bool word, bool all) {
    if (all) {
        text.clear();
        return;
    }
    if (!word) {
        if (!text.empty()) {
            text.erase(Utf8::PreviousBoundary(text, text.size()));
        }
        return;
    }
    // Skips trailing blanks, then takes the word and stops at the blank before it: "one two  "
    // becomes "one ".
    bool inWord = false;
    while (!text.empty()) {
        std::size_t at = Utf8::PreviousBoundary(text, text.size());
        std::size_t length = 1;
        bool blank = Utf8::IsBlank(Utf8::Decode(text, at, length));
        if (inWord && blank) {
            return;
        }
        inWord = inWord || !blank;
        text.erase(at);
    }
}

// These keys leave a selection alone; otherwise pressing Shift for a capital would drop it, and
// the letter would be appended instead of replacing the text.
bool IsModifier(Key key) {
    return key == Key::LeftControl || key == Key::RightControl || key == Key::LeftShift || key == Key::RightShift ||
           key == Key::LeftAlt || key == Key::RightAlt;
}

} // namespace

void InputField::OnFrame() {
    if (!IsFocused()) {
        return;
    }
    if (!IsInteractable()) {
        Unfocus();
        return;
    }
    const InputState& input = Input::State();
    // Edits go to a copy, so listeners hear of at most one change for all the events of a frame.
    std::string edited = text;
    bool selected = allSelected;
    bool pressedBack = false;
    bool ended = false;
    // Every key and text event in the order it came: quick typing puts several into one frame.
    for (const InputEvent& event : input.KeyEvents()) {
        if (event.type == InputEvent::Type::Text) {
            // Typing over a selection replaces everything, so the limit then counts from an empty
            // text. If nothing typed is accepted, the selection stays.
            std::string typed = Limited(event.text, true, selected ? std::string_view() : edited);
            if (!typed.empty()) {
                edited = selected ? typed : edited + typed;
                selected = false;
            }
        } else if (event.type == InputEvent::Type::KeyDown) {
            if (event.key == Key::Backspace) {
                EraseBack(edited, event.control, selected);
                selected = false;
                pressedBack = true;
                repeatSeconds = RepeatDelaySeconds;
            } else if (event.key == Key::A && event.control) {
                selected = !edited.empty();
            } else if (event.key == Key::Enter) {
                ended = true;
                // Events after Enter in the same frame are ignored; the edits before it are still
                // committed below.
                break;
            } else if (!IsModifier(event.key)) {
                selected = false;
            }
        }
    }
    if (!pressedBack && !ended && input.GetKey(Key::Backspace)) {
        const bool word = input.GetKey(Key::LeftControl) || input.GetKey(Key::RightControl);
        repeatSeconds -= Time::UnscaledDelta();
        // Catches up on slow frames: with 0.01 s left, a frame of 0.12 s erases 3 characters and
        // leaves 0.04 s to the next. The cap of 100 bounds the work after a long stall.
        for (int erased = 0; repeatSeconds <= 0 && erased < 100; repeatSeconds += RepeatSeconds, ++erased) {
            EraseBack(edited, word, selected);
            selected = false;
        }
    }
    // Set before Replace, whose refresh reads `allSelected` to choose between band and caret.
    if (selected != allSelected) {
        allSelected = selected;
        blinkSeconds = 0;
        PlaceCaret();
    }
    if (edited != text) {
        blinkSeconds = 0;
        Replace(std::move(edited), true);
    }
    // Comes after the commit, so end-edit listeners get the final text.
    if (ended) {
        Unfocus();
        return;
    }
    blinkSeconds += Time::UnscaledDelta();
    PlaceCaret();
}

void InputField::OnDeactivated() {
    Selectable::OnDeactivated();
    // Deactivating a focused field ends its edit too, so end-edit listeners run here as well.
    Unfocus();
}

void InputField::Refresh() {
    if (placeholder) {
        placeholder->SetEnabled(text.empty());
    }
    if (textComponent) {
        // Only the tail that fits shows, so the caret stays in view.
        float room = textComponent->GetRectTransform().GetSize().x - CaretWidth * 2;
        std::string_view shown = text;
        while (!shown.empty() &&
               TextMetrics::Width(textComponent->GetFace(), textComponent->GetFontSize(), shown) > room) {
            std::size_t first = 1;
            // Sets `first` to the character's length in bytes, so a whole character goes each time
            // and none is split.
            Utf8::Decode(shown, 0, first);
            shown.remove_prefix(first);
        }
        textComponent->SetText(shown);
    }
    PlaceCaret();
}

void InputField::PlaceCaret() {
    bool focused = IsFocused();
    // The marks are made on first focus, so a field never focused has nothing to place. Once they
    // exist, an unfocused field still goes on, to hide them.
    if (!textComponent || (!focused && !caret)) {
        return;
    }
    auto mark = [&](const char* name) {
        auto object = SceneObject::Create(name, Ref<SceneObject>(&textComponent->GetSceneObject()));
        auto image = object->AddComponent<Image>();
        // Graphics catch the pointer by default; the marks must not.
        image->SetRaycastTarget(false);
        return image;
    };
    if (!caret) {
        caret = mark("Caret");
        selection = mark("Selection");
    }
    const Label& label = *textComponent;
    float width = TextMetrics::Width(label.GetFace(), label.GetFontSize(), label.GetText());
    float height = TextMetrics::LineHeight(label.GetFace(), label.GetFontSize());
    Vec2 box = label.GetRectTransform().GetSize();
    Vec2 align = AlignmentFactor(label.GetAlignment());
    float left = (box.x - width) * align.x;
    // The vertical centre of the text line, measured from the bottom of the label: in a box 40
    // high with a line of 20 aligned to the top, 40 - 10 = 30.
    float middle = box.y * align.y + height * (0.5f - align.y);
    auto place = [&](Image& image, float x, float w, Color color) {
        RectTransform& rect = image.GetRectTransform();
        // Anchored to the label's lower left corner with the pivot at the left middle, so x is the
        // mark's left edge and `middle` its centre.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0.5f});
        rect.SetSizeDelta({w, height * 0.9f});
        rect.SetAnchoredPosition({x, middle});
        image.SetColor(color);
    };
    // A selection shows as a band under the whole text, without a caret.
    bool marked = focused && allSelected && !text.empty();
    selection->SetEnabled(marked);
    if (marked) {
        place(*selection, left - 1, width + 2, caretColor.WithAlpha(0.3f));
    }
    // Visible in the first half of each blink period, so resetting `blinkSeconds` to 0 shows the
    // caret at once after an edit.
    bool shown = focused && !marked && std::fmod(blinkSeconds, 2 * CaretBlinkSeconds) < CaretBlinkSeconds;
    caret->SetEnabled(shown);
    if (shown) {
        // After the text, at its left end when it reads right to left; in an empty field just before where it
        // starts, clear of the placeholder's first letter.
        bool atLeft = text.empty() || TextMetrics::IsRightToLeft(label.GetText());
        place(*caret, atLeft ? left - CaretWidth - 3 : left + width + 1, CaretWidth, caretColor);
    }
}

} // namespace Engine
