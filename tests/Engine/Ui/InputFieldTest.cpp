/*
 * Drives text fields through scripted typing, clicks and keys, and checks the text, the events and
 * the caret that result. Input reaches a field only while it has the focus, which a click on it or
 * Focus() gives and a click elsewhere or Enter takes away. Input queued on screen.Now() is handled
 * at the next Step, so several keys can share one frame.
 */
#include "Engine/Ui/InputField.h"

#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "tests/Engine/Ui/UiTestScreen.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace Engine;

TEST(InputField, TypingIntoTheFocusedFieldRaisesValueChanged) {
    Tests::UiTestScreen screen;
    auto field = UiFactory::CreateInputField(screen.Root(), "Name", "AIRLINE NAME EXAMPLE");
    std::vector<std::string> changed, ended;
    field->ValueChanged().Add([&](const std::string& text) { changed.push_back(text); });
    field->EndEdit().Add([&](const std::string& text) { ended.push_back(text); });
    EXPECT_TRUE(field->GetPlaceholder()->IsEnabled());

    // Without the focus the text is dropped, not kept for later: the first change reported below
    // is "Sky" alone.
    screen.Type("ignored"); // not focused yet
    EXPECT_EQ(field->GetText(), "");
    screen.Click(Tests::UiTestScreen::Center(field));
    ASSERT_TRUE(field->IsFocused());
    screen.Type("Sky");
    screen.Type("<b>vora</b>");
    // ValueChanged carries the whole text after the edit, not the piece typed, and comes once for
    // each Type call here although each brings several characters.
    EXPECT_EQ(changed, (std::vector<std::string>{"Sky", "Sky<b>vora</b>"}));
    EXPECT_FALSE(field->GetPlaceholder()->IsEnabled());
    EXPECT_EQ(field->GetTextComponent()->GetLayout().runs.size(), 1u) << "typed tags show as written";

    screen.Key(Key::Backspace);
    EXPECT_EQ(field->GetText(), "Sky<b>vora</b");
    screen.Click({10, 10}); // a press elsewhere ends the edit
    EXPECT_FALSE(field->IsFocused());
    // EndEdit comes once, with the final text, when the focus is lost.
    EXPECT_EQ(ended, (std::vector<std::string>{"Sky<b>vora</b"}));
    screen.Type("more");
    EXPECT_EQ(field->GetText(), "Sky<b>vora</b");
}

TEST(InputField, TypedTextStaysValidAndWithinItsLimit) {
    Tests::UiTestScreen screen;
    auto field = UiFactory::CreateInputField(screen.Root(), "Name", "NAME");
    // The limit counts UTF-16 units, not bytes or characters. Ä and Ö take one each, the plane
    // two, ß and x one each, which makes 6, so y and z are dropped.
    field->SetCharacterLimit(6);
    field->Focus();
    // The newline typed as text does not end the edit, since the next text still arrives. Ending
    // it takes the Enter key, as further down.
    screen.Type("Ä\xff\x01Ö\n"); // a stray byte and control characters are dropped
    screen.Type("\xF0\x9F\x9B\xAB"
                "ßxyz"); // the plane counts two units; the limit stops the rest
    EXPECT_EQ(field->GetText(), "ÄÖ\xF0\x9F\x9B\xAB"
                                "ßx");

    // Three presses remove x, ß and the plane, which are 1, 2 and 4 bytes long in UTF-8. Removing
    // single bytes would leave broken text.
    screen.Key(Key::Backspace);
    screen.Key(Key::Backspace);
    screen.Key(Key::Backspace);
    EXPECT_EQ(field->GetText(), "ÄÖ") << "backspace removes whole characters";
    screen.Key(Key::Enter);
    EXPECT_FALSE(field->IsFocused());

    field->SetText(std::string(5000, 'a'));
    // Text set from code is cut to the limit too, even without the focus.
    EXPECT_EQ(field->GetText(), "aaaaaa");
    // A limit of 0 means no character limit, but MaxBytes still caps the text.
    field->SetCharacterLimit(0);
    field->SetText(std::string(5000, 'a'));
    EXPECT_EQ(field->GetText().size(), InputField::MaxBytes);
}

TEST(InputField, EveryKeyOfAFrameEditsInTheOrderItCame) {
    Tests::UiTestScreen screen;
    auto field = UiFactory::CreateInputField(screen.Root(), "Name", "NAME");
    field->Focus();
    screen.Type("Blue Gull Airways");
    // Ten quick Backspaces and some typing, all in one frame.
    Engine::ScriptedInput& frame = screen.Now();
    // Ten presses cut the 17 characters to "Blue Gu". Then "ll", one Backspace and "!" give "Blue
    // Gul!". Handling all text before all keys would give "Blue Gull" instead.
    for (int i = 0; i < 10; ++i) {
        frame.Press(Key::Backspace).Release(Key::Backspace);
    }
    frame.Type("ll").Press(Key::Backspace).Release(Key::Backspace).Type("!");
    screen.Step();
    EXPECT_EQ(field->GetText(), "Blue Gul!");

    // Ctrl+Backspace takes the last word and the blanks after it; Ctrl+A lets the next text replace all.
    screen.Type("  two  ");
    // Control goes down and up within the same frame as Backspace, so the field must use the
    // modifier as it was at that key, not at the end of the frame.
    screen.Now().Press(Key::LeftControl).Press(Key::Backspace).Release(Key::Backspace).Release(Key::LeftControl);
    screen.Step();
    EXPECT_EQ(field->GetText(), "Blue Gul!  ");
    // Here the blanks come last, so they go together with "Gul!" before them, and the blank after
    // "Blue" stays.
    screen.Now().Press(Key::LeftControl).Press(Key::Backspace).Release(Key::Backspace).Release(Key::LeftControl);
    screen.Step();
    EXPECT_EQ(field->GetText(), "Blue ");
    screen.Now().Press(Key::RightControl).Press(Key::A).Release(Key::A).Release(Key::RightControl);
    screen.Step();
    EXPECT_EQ(field->GetText(), "Blue ") << "selecting changes nothing";
    screen.Type("Heron");
    EXPECT_EQ(field->GetText(), "Heron");
    screen.Now().Press(Key::LeftControl).Press(Key::A).Release(Key::A).Release(Key::LeftControl);
    screen.Key(Key::Backspace);
    EXPECT_EQ(field->GetText(), "") << "Backspace clears a selection";
}

TEST(InputField, TheCaretShowsInAFocusedEmptyFieldAndGoesWithTheFocus) {
    Tests::UiTestScreen screen;
    auto field = UiFactory::CreateInputField(screen.Root(), "Name", "AIRLINE NAME EXAMPLE");
    screen.Click(Tests::UiTestScreen::Center(field));
    ASSERT_TRUE(field->IsFocused());
    auto caret = screen.Find("Name/Text Area/Text/Caret");
    ASSERT_TRUE(caret);
    EXPECT_TRUE(caret->GetComponent<Image>()->IsEnabled());
    EXPECT_TRUE(caret->IsActiveInHierarchy());
    const Rect box = RectTransform::Of(*caret)->GetWorldRect();
    const Rect area = RectTransform::Of(*screen.Find("Name/Text Area"))->GetWorldRect();
    EXPECT_TRUE(RectTransform::Of(field->GetSceneObject())->GetWorldRect().Contains(box.Center())) << "in the field";
    // An empty field has its caret within 10 pixels left of the text area, so it does not cover
    // the placeholder's first letter.
    EXPECT_LE(box.max.x, area.min.x) << "just before the text's start, clear of the placeholder";
    EXPECT_GT(box.min.x, area.min.x - 10);

    // The caret stands where the next letter goes: right of a name read left to right, left of one read right to
    // left (a Latin word inside it does not turn it).
    for (auto [name, atLeft] :
         {std::pair("Gull Air", false), std::pair("\u05E9\u05D7\u05E3 Air", true),
          std::pair("\u0627\u0644\u0646\u0648\u0631\u0633", true), std::pair("747 Gull", false)}) {
        // The first letter with a direction decides the side. "747 Gull" starts with digits, which
        // do not decide, so it still reads left to right.
        SCOPED_TRACE(name);
        field->SetText(name);
        // SetText changes the text from code; the caret's place is read after a frame has run.
        screen.Step();
        const Rect at = RectTransform::Of(*caret)->GetWorldRect();
        if (atLeft) {
            EXPECT_LE(at.max.x, area.min.x);
        } else {
            EXPECT_GT(at.min.x, area.min.x + 20);
        }
    }
    screen.Click({10, 10});
    // The caret object remains in the tree; losing the focus only disables its Image.
    EXPECT_FALSE(caret->GetComponent<Image>()->IsEnabled());
}
