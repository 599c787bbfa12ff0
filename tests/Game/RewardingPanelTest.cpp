/*
 * Grants a composite reward of cash and tokens and follows it through the main menu's rewarding
 * panel, from the rows it builds to the event that closing it publishes. MapPanel reaches the
 * panel through the manager's modals, while the screen driver finds its parts by scene path, so
 * both routes must lead to the same object. Frames are stepped after a grant before rows are read
 * or pictures taken. The last test draws two pictures through Shoot, which switches headless mode
 * off for one frame.
 */
#include "Source/Ui/RewardingPanel.h"

#include "Engine/Ui/Label.h"
#include "Source/Purchasing/CompositeReward.h"
#include "Source/Purchasing/ResourceReward.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/NotEnoughResourceEvent.h"
#include "Source/Ui/TokenConfirmationPanel.h"
#include "tests/Game/MenuScene.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Support/OffscreenOptions.h"
#include "tests/Support/ScreenDriver.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Source::Purchasing::CompositeReward;
using Source::Purchasing::ResourceReward;
using Source::Tools::CurrencyType;
using Source::Ui::MainMenu::MainMenuState;
using Source::Ui::MainMenu::RewardingCompletedEvent;

constexpr const char* Panel = "MainMenuManager/SharedModals/FlightSelectionRewardingPanel";

// Any type other than Cash gets the token sprite, so a further currency would need its own branch
// here.
std::shared_ptr<ResourceReward> Currency(CurrencyType type, int amount) {
    auto reward = std::make_shared<ResourceReward>();
    reward->currencyType = type;
    reward->rewardedAmount = amount;
    reward->displaySprite = type == CurrencyType::Cash ? "RewardCash" : "RewardTokens";
    return reward;
}

// The two amounts differ, so a test can tell the rows apart and check their order: 250 first, then
// 7.
std::shared_ptr<CompositeReward> CashAndTokens() {
    auto composite = std::make_shared<CompositeReward>();
    composite->rewards = {Currency(CurrencyType::Cash, 250), Currency(CurrencyType::Tokens, 7)};
    return composite;
}

// The manager can hold several modals of this class, so the owner state decides which one belongs
// to the map. Returns an empty reference when none matches, which is why the tests that inspect
// the panel assert on the result first.
Engine::Ref<Source::Ui::RewardingPanel> MapPanel(const Tests::MenuScene& menu) {
    auto root = menu.Mode().MainMenuManager();
    for (const auto& modal : root->modals) {
        auto panel = modal.Cast<Source::Ui::RewardingPanel>();
        if (panel && panel->OwnerState() == root->flightPlanSelectorState) {
            return panel;
        }
    }
    return {};
}

} // namespace

TEST(RewardingPanel, AGrantedCompositeShowsItsRowsInOrderAndItsClosePublishesBothOnce) {
    Tests::MenuScene menu;
    Tests::ScreenDriver driver(menu.engine);
    Tests::EventRecorder<RewardingCompletedEvent> completed;
    auto reward = CashAndTokens();
    ASSERT_TRUE(reward->GrantReward(&menu.Mode(), MainMenuState::FlightSelection, true));
    driver.Step();
    auto panel = MapPanel(menu);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->IsOpen());
    const auto rows = driver.Find(std::string(Panel) + "/Panel/RewardsLayoutGroup");
    ASSERT_EQ(rows->GetChildCount(), 2u);
    EXPECT_EQ(driver.Text(std::string(Panel) + "/Panel/RewardsLayoutGroup/RewardWidgetCurrency/AmountText"), "250");
    // The first amount was read by path and this one by child index; together they pin 250 before
    // 7.
    EXPECT_EQ(rows->GetChild(1)->GetComponentInChildren<Engine::Label>(true)->GetText(), "7");
    // Nothing is published while the panel is still open; the event belongs to the close.
    EXPECT_TRUE(completed.Events().empty());

    driver.Click(std::string(Panel) + "/Panel/CloseButton");
    driver.Step(2);
    EXPECT_FALSE(panel->IsOpen());
    ASSERT_EQ(completed.Events().size(), 1u);
    const auto& shown = completed.Events()[0].Rewards();
    ASSERT_EQ(shown.size(), 2u);
    // These compare pointers, so the event must carry the very reward objects that were granted,
    // not equal copies.
    EXPECT_EQ(shown[0], reward->rewards[0]);
    EXPECT_EQ(shown[1], reward->rewards[1]);

    // Shown again, the rows are built afresh.
    reward->GrantReward(&menu.Mode(), MainMenuState::FlightSelection, true);
    driver.Step();
    // Two again, not four: rows from the first showing must not survive into the second.
    EXPECT_EQ(rows->GetChildCount(), 2u);
}

TEST(RewardingPanel, TheEventKeepsItsOwnListAndNothingShowsOutsideTheMenu) {
    Tests::MenuScene menu;
    Tests::ScreenDriver driver(menu.engine);
    auto panel = MapPanel(menu);
    ASSERT_TRUE(panel);
    std::size_t heardInside = 0;
    // The callback empties the panel's list while the event is still being delivered. If the event
    // merely referred to that list, its size would read 0 here instead of 2.
    Tests::EventRecorder<RewardingCompletedEvent> completed([&](const RewardingCompletedEvent& event) {
        panel->ShownRewards().clear();
        heardInside = event.Rewards().size();
    });
    auto reward = CashAndTokens();

    // A null game mode stands for a caller outside the main menu: the call must return without
    // opening the panel or publishing anything.
    reward->ShowRewardingPanel(nullptr, MainMenuState::FlightSelection);
    driver.Step();
    EXPECT_FALSE(panel->IsOpen()) << "outside the main menu no panel opens";
    EXPECT_TRUE(completed.Events().empty());

    reward->ShowRewardingPanel(&menu.Mode(), MainMenuState::FlightSelection);
    driver.Step();
    // No frame is stepped between this and the checks below, so the close has to publish its event
    // before it returns.
    panel->Close();
    EXPECT_EQ(heardInside, 2u);
    ASSERT_EQ(completed.Events().size(), 1u);
    EXPECT_EQ(completed.Events()[0].Rewards().size(), 2u);
    EXPECT_TRUE(panel->ShownRewards().empty());
}

namespace {

// The order matters: drawing is switched on, the picture requested, and the one frame that follows
// has to write it. Headless mode is restored before the result is read, so later steps run without
// drawing.
bool Shoot(Tests::MenuScene& menu, const std::string& file) {
    menu.engine.Loop().SetHeadless(false);
    menu.engine.Platform().RequestScreenshot(file);
    menu.engine.StepFrames(1);
    menu.engine.Loop().SetHeadless(true);
    return menu.engine.Platform().LastScreenshotWritten() == true;
}

} // namespace

// artefacts/RewardingPanel.png: the map's rewarding panel over the privacy screen of a new game, cash and tokens;
// artefacts/TokenConfirmation.png: the token question with the not-enough toast over it.
TEST(RewardingPanel, ScreenshotOffscreen) {
    Tests::MenuScene menu(true, Tests::OffscreenOptions());
    CashAndTokens()->GrantReward(&menu.Mode(), MainMenuState::FlightSelection, true);
    menu.engine.StepFrames(2);
    EXPECT_TRUE(Shoot(menu, "artefacts/RewardingPanel.png"));
    // Closed first so that the second picture shows the token question without the rewards.
    MapPanel(menu)->Close();
    menu.Mode().MainMenuManager()->ShowModal<Source::Ui::TokenConfirmationPanel>();
    Source::Ui::NotEnoughResourceEvent(CurrencyType::Tokens).Call();
    menu.engine.StepFrames(2);
    EXPECT_TRUE(Shoot(menu, "artefacts/TokenConfirmation.png"));
}
