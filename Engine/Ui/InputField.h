#pragma once

#include "Engine/Core/CallbackList.h"
#include "Engine/Ui/Selectable.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class Image;
class Label;

/// A one-line text entry. A click focuses it (a press anywhere else, or Enter, ends the edit); while focused it
/// takes every key and typed text of a frame in order at a blinking caret after the text (shown in an empty field
/// too): Backspace removes the last character and Ctrl+Backspace the last word (repeating while held), Ctrl+A
/// selects the whole text for the next key or text to replace. Typed text is outside input: invalid bytes and
/// control characters are dropped, and typing stops at the character limit (UTF-16 units, 0 for none) and MaxBytes. Its
/// label shows the text as written (no rich text), its tail when it is too long; the placeholder shows while the text
/// is empty. Value-changed listeners hear every change of the text (once per frame of typing, and changes made by code
/// unless made without notice); end-edit listeners hear the text when the edit ends.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    static constexpr std::size_t MaxBytes = 1024;

    const std::string& GetText() const { return text; }
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    int GetCharacterLimit() const { return characterLimit; }
    /// Shortens the text to the new limit (reported as a change).
    void SetCharacterLimit(int limit);

    Ref<Label> GetTextComponent() const { return textComponent; }
    void SetTextComponent(Ref<Label> label);
    Ref<Label> GetPlaceholder() const { return placeholder; }
    void SetPlaceholder(Ref<Label> label);
    Color GetCaretColor() const { return caretColor; }
    void SetCaretColor(Color value) { caretColor = value; }

    bool IsFocused() const;
    void Focus();
    /// Ends the edit: the caret goes and the end-edit listeners hear the text.
    void Unfocus();
    /// The field being edited, if any.
    static Ref<InputField> Focused();

    CallbackList<const std::string&>& ValueChanged() { return valueChanged; }
    CallbackList<const std::string&>& EndEdit() { return endEdit; }

    void OnPointerClick(PointerEventData& event) override;
    void OnFrame() override;
    void OnDeactivated() override;

    /// The caret's blink: this long shown, this long hidden.
    static constexpr float CaretBlinkSeconds = 0.53f;

private:
    /// `value` made safe to follow `after`: valid UTF-8 without control characters, the two within the limits.
    /// Typed text drops what is invalid; text set by code keeps a replacement character for it.
    std::string Limited(std::string_view value, bool typed, std::string_view after = {}) const;
    void Replace(std::string value, bool notify);
    void Refresh();
    void PlaceCaret();

    std::string text;
    int characterLimit = 0;
    Ref<Label> textComponent;
    Ref<Label> placeholder;
    Ref<Image> caret;
    Ref<Image> selection;
    bool allSelected = false;
    Color caretColor = UiLook::TextDark;
    float blinkSeconds = 0;
    float repeatSeconds = 0;
    CallbackList<const std::string&> valueChanged;
    CallbackList<const std::string&> endEdit;
};

} // namespace Engine
