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

constexpr float RepeatDelaySeconds = 0.5f;
constexpr float RepeatSeconds = 0.05f;
constexpr float CaretWidth = 3;

Ref<InputField>& FocusedField() {
    static Ref<InputField> field;
    return field;
}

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
    Replace(Limited(text, false), true);
}

void InputField::SetTextComponent(Ref<Label> label) {
    textComponent = std::move(label);
    if (textComponent) {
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
    FocusedField() = nullptr;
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

std::string InputField::Limited(std::string_view value, bool typed) const {
    std::string out;
    std::size_t units = typed ? Utf8::Utf16Length(text) : 0;
    std::size_t bytes = typed ? text.size() : 0;
    bool full = false;
    Utf8::ForEach(value, [&](char32_t point, std::size_t at, std::size_t length) {
        bool invalid = point == Utf8::Replacement && value.substr(at, length) != "\xEF\xBF\xBD";
        if (full || IsControl(point) || (typed && invalid)) {
            return;
        }
        std::size_t pointUnits = point > 0xFFFF ? 2 : 1;
        std::size_t pointBytes = invalid ? 3 : length;
        if ((characterLimit > 0 && units + pointUnits > static_cast<std::size_t>(characterLimit)) ||
            bytes + pointBytes > MaxBytes) {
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
    if (value == text) {
        return;
    }
    text = std::move(value);
    Refresh();
    if (notify) {
        valueChanged.Invoke("input field value-changed listener", text);
    }
}

void InputField::OnFrame() {
    if (!IsFocused()) {
        return;
    }
    if (!IsInteractable()) {
        Unfocus();
        return;
    }
    const InputState& input = Input::State();
    std::string edited = text + Limited(input.TypedText(), true);
    int erase = 0;
    if (input.GetKeyDown(Key::Backspace)) {
        erase = 1;
        repeatSeconds = RepeatDelaySeconds;
    } else if (input.GetKey(Key::Backspace)) {
        repeatSeconds -= Time::UnscaledDelta();
        for (; repeatSeconds <= 0 && erase < 100; repeatSeconds += RepeatSeconds) {
            ++erase;
        }
    }
    for (; erase > 0 && !edited.empty(); --erase) {
        edited.erase(Utf8::PreviousBoundary(edited, edited.size()));
    }
    if (edited != text) {
        blinkSeconds = 0;
        Replace(std::move(edited), true);
    }
    if (input.GetKeyDown(Key::Enter)) {
        Unfocus();
        return;
    }
    blinkSeconds += Time::UnscaledDelta();
    PlaceCaret();
}

void InputField::OnDeactivated() {
    Selectable::OnDeactivated();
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
            Utf8::Decode(shown, 0, first);
            shown.remove_prefix(first);
        }
        textComponent->SetText(shown);
    }
    PlaceCaret();
}

void InputField::PlaceCaret() {
    bool focused = IsFocused();
    if (!textComponent || (!focused && !caret)) {
        return;
    }
    if (!caret) {
        auto object = SceneObject::Create("Caret", Ref<SceneObject>(&textComponent->GetSceneObject()));
        caret = object->AddComponent<Image>();
        caret->SetRaycastTarget(false);
    }
    bool shown = focused && std::fmod(blinkSeconds, 2 * CaretBlinkSeconds) < CaretBlinkSeconds;
    caret->SetEnabled(shown);
    if (!shown) {
        return;
    }
    const Label& label = *textComponent;
    float width = TextMetrics::Width(label.GetFace(), label.GetFontSize(), label.GetText());
    float height = TextMetrics::LineHeight(label.GetFace(), label.GetFontSize());
    Vec2 box = label.GetRectTransform().GetSize();
    Vec2 align = AlignmentFactor(label.GetAlignment());
    RectTransform& rect = caret->GetRectTransform();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0.5f});
    rect.SetSizeDelta({CaretWidth, height * 0.9f});
    rect.SetAnchoredPosition({(box.x - width) * align.x + width + 1, box.y * align.y + height * (0.5f - align.y)});
    caret->SetColor(caretColor);
}

} // namespace Engine
