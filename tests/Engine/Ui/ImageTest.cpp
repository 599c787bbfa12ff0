/*
 * Draws small screens into a DrawList and measures the recorded commands, so partly filled images
 * and button states are checked by geometry and colour instead of pixels. The fill tests set up an
 * Image, draw the screen and pass the list to DrawnShare, which reports the drawn outlines as a
 * box running from 0 to 1 across the image. The button test reads the position and colour of the
 * button's face at rest, pressed and disabled.
 */
#include "Engine/Ui/Image.h"

#include "Engine/Render/DrawList.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/UiIcons.h"
#include "tests/Engine/Ui/UiTestScreen.h"

#include <gtest/gtest.h>
#include <optional>

using namespace Engine;

namespace {

// The box around every filled outline drawn, in screen pixels, as shares of `rect`.
std::optional<Rect> DrawnShare(const DrawList& list, const Rect& rect) {
    // Stays empty when no filled outline was drawn, which tells "nothing drawn" apart from a box
    // of zero size.
    std::optional<Rect> box;
    for (const DrawCommand& command : list.Commands()) {
        if (const auto* fill = std::get_if<FillShape>(&command.shape)) {
            for (const PathPoint& point : fill->outline) {
                // Only outline points are measured, so a cut has to be in the outline itself to
                // show here. Shares grow upwards: a point on the top edge of `rect` has y = 1.
                Vec2 p = command.at.transform.Apply(point.position);
                Vec2 share{(p.x - rect.min.x) / rect.Size().x, (p.y - rect.min.y) / rect.Size().y};
                box = box ? box->Encapsulated(share) : Rect{share, share};
            }
        }
    }
    return box;
}

} // namespace

TEST(Image, AFillShowsOnlyItsShare) {
    struct Case {
        const char* what;
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
        std::optional<Rect> share;
    };
    // A radial fill sweeps from the middle of its origin edge. Half a turn clockwise from the top
    // covers the right half, x 0.5 to 1; a quarter anticlockwise from the bottom covers the lower
    // right quarter.
    const Case cases[] = {
        {"a quarter from the left", FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, Rect{{0, 0}, {0.25f, 1}}},
        {"a quarter from the right", FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, Rect{{0.75f, 0}, {1, 1}}},
        {"half from the top", FillMethod::Vertical, FillOrigin::Top, true, 0.5f, Rect{{0, 0.5f}, {1, 1}}},
        {"half round from the top, clockwise", FillMethod::Radial, FillOrigin::Top, true, 0.5f,
         Rect{{0.5f, 0}, {1, 1}}},
        {"a quarter round from the bottom, anticlockwise", FillMethod::Radial, FillOrigin::Bottom, false, 0.25f,
         Rect{{0.5f, 0}, {1, 0.5f}}},
        {"nothing", FillMethod::Horizontal, FillOrigin::Left, true, 0, std::nullopt},
        {"all of it", FillMethod::Radial, FillOrigin::Left, true, 1, Rect{{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tests::UiTestScreen screen;
        auto bar = UiFactory::CreateRect(screen.Root(), "Bar", {300, 300})->GetSceneObject().AddComponent<Image>();
        bar->SetColor(UiLook::Positive);
        bar->SetFillMethod(c.method);
        bar->SetFillOrigin(c.origin);
        bar->SetFillClockwise(c.clockwise);
        bar->SetFillAmount(c.amount);
        DrawList list;
        screen.ui.Draw(list);
        auto share = DrawnShare(list, bar->GetRectTransform().GetWorldRect());
        // Ends the test on a mismatch, so c.share surely has a value whenever the block below
        // reads it.
        ASSERT_EQ(share.has_value(), c.share.has_value());
        if (share) {
            EXPECT_NEAR(share->min.x, c.share->min.x, 0.01f);
            EXPECT_NEAR(share->min.y, c.share->min.y, 0.01f);
            EXPECT_NEAR(share->max.x, c.share->max.x, 0.01f);
            EXPECT_NEAR(share->max.y, c.share->max.y, 0.01f);
        }
    }
}

TEST(Image, AFilledSpriteIsCutToItsShare) {
    Tests::UiTestScreen screen;
    auto icon = UiFactory::CreateIcon(screen.Root(), "Star", UiIcon::Star, 300);
    icon->SetFillMethod(FillMethod::Horizontal);
    icon->SetFillAmount(0.5f);
    DrawList list;
    screen.ui.Draw(list);
    auto share = DrawnShare(list, icon->GetRectTransform().GetWorldRect());
    ASSERT_TRUE(share);
    EXPECT_LE(share->max.x, 0.5f + 1e-3f);
    // The lower bound shows that the star is cut close to the middle and not merely drawn too
    // small.
    EXPECT_GT(share->max.x, 0.49f);
}

TEST(Selectable, APressedButtonSinksAndOneThatCannotBeUsedFades) {
    Tests::UiTestScreen screen;
    auto button = UiFactory::CreateButton(screen.Root(), "Go", "GO");
    auto faceOf = [&]() {
        DrawList list;
        screen.ui.Draw(list);
        const DrawCommand& face = list.Commands().at(1); // after the darker edge
        return std::pair{face.at.transform.ty, std::get<FillShape>(face.shape).paint.color};
    };
    auto [restingY, restingColor] = faceOf();
    screen.Now().Press(MouseButton::Left, Tests::UiTestScreen::Center(button));
    screen.Step();
    auto [pressedY, pressedColor] = faceOf();
    // The offset is in canvas units and the transform in screen pixels, with 2/3 of a pixel to a
    // unit on this screen. y grows upwards, so sinking subtracts.
    EXPECT_NEAR(pressedY, restingY - UiLook::PressedOffset * (2.0f / 3), 1e-3f);
    EXPECT_NEAR(pressedColor.r, restingColor.r * UiLook::PressedTint.r, 1e-4f);
    screen.Now().Release(MouseButton::Left, Tests::UiTestScreen::Center(button));
    screen.Step();

    button->SetInteractable(false);
    // There is no Step after SetInteractable: drawing alone must already show the disabled look.
    // The release above has to be stepped first, or the face would still be sunk.
    auto [disabledY, disabledColor] = faceOf();
    EXPECT_EQ(disabledY, restingY);
    EXPECT_NEAR(disabledColor.a, UiLook::DisabledAlpha, 1e-4f);
}
