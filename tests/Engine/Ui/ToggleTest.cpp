/*
 * Clicks a toggle and sets it from code, checking that its tick goes out when it is switched off
 * and that listeners hear of real changes only.
 */
#include "Engine/Ui/Toggle.h"

#include "Engine/Ui/Graphic.h"
#include "tests/Engine/Ui/UiTestScreen.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

TEST(Toggle, AClickFlipsItAndItsTickFollows) {
    Tests::UiTestScreen screen;
    auto toggle = UiFactory::CreateToggle(screen.Root(), "Music", "MUSIC", true);
    std::vector<bool> heard;
    toggle->ValueChanged().Add([&](bool on) { heard.push_back(on); });
    EXPECT_TRUE(toggle->GetGraphic()->IsEnabled());

    Vec2 at = Tests::UiTestScreen::Center(toggle);
    screen.Click(at);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(toggle->GetGraphic()->IsEnabled());
    screen.Click(at);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    toggle->SetIsOn(true); // already on
    // Leaves it off without a report, so the click on the locked toggle below would show as a
    // change to on.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(heard.size(), 2u);
    toggle->SetInteractable(false);
    screen.Click(at);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(heard.size(), 2u);
}
