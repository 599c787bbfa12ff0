// The daily gift in the menu: the map entry in its city shows the popup, the box pays once and writes the save,
// and a second showing in one scene reveals its close button again.

#include "Engine/Ui/Button.h"
#include "Source/DailyReward/DailyRewardEvents.h"
#include "Source/DailyReward/DailyRewardSubSystem.h"
#include "Source/DailyReward/Gift_Handler.h"
#include "Source/Tools/CurrencyType.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "Source/Ui/Shop/StarterOfferPanel.h"
#include "tests/Game/MenuScene.h"
#include "tests/Game/SavedGame.h"
#include "tests/Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Source::DailyReward::DailyRewardSubSystem;
using Source::Tools::CurrencyType;

// Counts claim events for as long as it lives. The handler is registered on this very object, so
// copying is deleted: a copy would never have been registered, yet its destructor would still
// unregister.
struct Claims {
    Claims() { Source::DailyReward::DailyRewardClaimedEvent::Register(*this, &Claims::On); }
    ~Claims() { Source::DailyReward::DailyRewardClaimedEvent::Unregister(*this, &Claims::On); }
    Claims(const Claims&) = delete;
    Claims& operator=(const Claims&) = delete;
    void On(const Source::DailyReward::DailyRewardClaimedEvent&) { ++count; }
    int count = 0;
};

/// The menu standing in the gift city (no popup shown yet), and its gift.
struct GiftMenu {
    // The order matters: the save and the offer flag are set before the menu is built, and the
    // subsystem and handler are looked up only once its world exists.
    GiftMenu() {
        Tests::SaveAReturningPlayer();
        // This run's special offer has had its turn, so the queue goes on to the gift.
        Source::Ui::Shop::StarterOfferPanel::SetShownForTests(true);
        menu = std::make_unique<Tests::MenuScene>(false);
        gift = menu->Mode().GetWorld()->GetSubsystem<DailyRewardSubSystem>();
        handler = menu->Mode().GiftBoxPanel()->GetComponent<Gift_Handler>();
        // The first quest pays on arrival in Kefalonia, and its popup rightly comes before the gift's.
        for (int pick = 0; pick < 100 && gift->RewardingCity() && gift->RewardingCity()->CityId() == "Kefalonia";
             ++pick) {
            // Draws again while the city is Kefalonia; a null city ends the loop at once, and the
            // limit of 100 draws keeps an unlucky run from hanging.
            gift->GenerateRewardingCity();
        }
    }
    // Reads the city at the time of the call, so a later draw would leave the player standing in
    // the old one.
    void StandInGiftCity() { menu->Mode().MapManager()->SetActiveCity(gift->RewardingCity()); }

    // Declared first, so the folder exists before the constructor writes the save and is removed
    // only after the menu is destroyed.
    Tests::TempDataFolder data;
    // Held by pointer because it can be built only after the save has been written in the
    // constructor body.
    std::unique_ptr<Tests::MenuScene> menu;
    Engine::Ref<DailyRewardSubSystem> gift;
    Engine::Ref<Gift_Handler> handler;
};

TEST(DailyGift, ANewGamePicksACityAwayFromTheStartAndTheMapEntryThereShowsThePopup) {
    GiftMenu run;
    ASSERT_TRUE(run.gift);
    ASSERT_TRUE(run.gift->RewardingCity());
    EXPECT_NE(run.gift->RewardingCity()->CityId(), "Zakynthos");
    EXPECT_FALSE(run.gift->Claimed());
    EXPECT_FALSE(run.handler->CanShow()) << "not in the gift city";
    EXPECT_FALSE(run.menu->Mode().GiftBoxPanel()->IsActiveSelf());

    run.StandInGiftCity();
    ASSERT_TRUE(run.handler->CanShow());
    // The map was already up when the city changed, so leaving it and coming back enters it afresh
    // with the gift due.
    run.menu->Mode().MainMenuManager()->AircraftSelection();
    run.menu->Mode().MainMenuManager()->FlightSelection();
    // Stops at the first frame that shows the popup; after 300 frames without it the expectation
    // below fails.
    for (int frame = 0; frame < 300 && !run.menu->Mode().GiftBoxPanel()->IsActiveSelf(); ++frame) {
        run.menu->engine.StepFrames(1);
    }
    EXPECT_TRUE(run.menu->Mode().GiftBoxPanel()->IsActiveSelf()) << "the map queue shows the gift";
}

TEST(DailyGift, OpeningPaysOnceWithTheDoubleCashBonusAndTheSaveHoldsPayAndClaim) {
    struct Row {
        const char* what;
        bool doubleCash;
        int paid;
    };
    for (const Row& row : {Row{"plain", false, 5}, Row{"double cash", true, 10}}) {
        SCOPED_TRACE(row.what);
        // A new menu and data folder for each row, so the first row's claim and bonus setting
        // don't reach the second.
        GiftMenu run;
        run.StandInGiftCity();
        run.menu->Mode().ShopSubsystem()->SetHasDoubleCash(row.doubleCash);
        // Equal bounds take the chance out of the reward: 5 plain, 5 x 2 = 10 with double cash.
        run.handler->minReward = 5;
        run.handler->maxReward = 5;
        // The starting cash is whatever the save gave, so the pay is checked as a difference: from
        // 100, double cash must end at 110, and 120 would mean both taps paid.
        const auto cash = run.menu->Mode().GetEconomyHandler().GetAmount(CurrencyType::Cash);
        Claims claims;
        run.handler->ShowPopup();
        run.handler->RewardGift();
        run.handler->RewardGift();
        EXPECT_EQ(run.handler->rewardText->GetText(), "+ " + std::to_string(row.paid));
        EXPECT_EQ(run.menu->Mode().GetEconomyHandler().GetAmount(CurrencyType::Cash), cash + row.paid)
            << "a second tap pays nothing";
        EXPECT_TRUE(run.gift->Claimed());
        EXPECT_FALSE(run.handler->CanShow());
        EXPECT_EQ(claims.count, 1);
        // The save is read back from disk only after a frame has run.
        run.menu->engine.StepFrames(1);
        auto saved = Tests::ReadSave();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->GetCurrency(CurrencyType::Cash), cash + row.paid);
        // Exactly one flag, and it is set: the second tap must not add another entry.
        EXPECT_EQ(saved->GiftOpened(), std::vector<bool>{true});
    }
}

TEST(DailyGift, ASecondShowingInOneSceneRevealsItsCloseButtonAgain) {
    GiftMenu run;
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        run.handler->ShowPopup();
        run.menu->engine.StepFrames(2);
        EXPECT_FALSE(run.handler->closeButton->IsActiveSelf()) << "hidden until the gift is opened";
        for (const auto& button : run.menu->Mode().GiftBoxPanel()->GetComponentsInChildren<Engine::Button>(true)) {
            if (button->GetSceneObject().GetName() == "GiftBoxHolder") {
                // Raises the button's click event directly, with no pointer position or hit test
                // involved.
                button->Clicked().Invoke("the gift box");
            }
        }
        run.menu->engine.StepSeconds(1.5);
        EXPECT_TRUE(run.handler->closeButton->IsActiveSelf());
        run.handler->Close();
        EXPECT_FALSE(run.menu->Mode().GiftBoxPanel()->IsActiveSelf());
        // The first gift is opened by now, so a new one is drawn for the second round, which keeps
        // the same scene and handler and would expose state left from the first.
        run.gift->GenerateRewardingCity();
    }
}

} // namespace
