/*
 * Checks the menu's currency counters, price tags and star displays by changing the economy or the
 * selected route and reading back the texts, colours and looks the widgets end up with. Every test
 * runs on a MenuRun of its own, so amounts start from a new game's 600 cash and 50 tokens.
 * StarScreen selects a route in the map manager and then spawns a star display over it. Looks
 * turns that display's stars into strings, so a whole row can be compared at once.
 */
#include "Content/Templates/Ui/MenuWidgets.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiLook.h"
#include "Source/Data/InternationalRouteData.h"
#include "Source/Data/RouteData.h"
#include "Source/Ui/Stars/AnimatedFlightStarProgress.h"
#include "Source/Ui/Stars/StaticFlightStarProgress.h"
#include "tests/Game/MenuRun.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Content::Templates::Ui::BuildFlightStar;
using Content::Templates::Ui::BuildPriceTag;
using Content::Templates::Ui::BuildStarsFiller;
using Source::Tools::CurrencyType;
using Source::Ui::Stars::FlightStar;
using Tests::MenuRun;

std::string Counter(MenuRun& run, const char* name) {
    return run.driver.Text(std::string("MainMenuManager/Header/") + name + "/AmountText");
}

TEST(ResourceUpdater, LeavesPlainAdditionsToTheFlyersAndShowsEveryOtherChangeAtOnce) {
    MenuRun run;
    auto& economy = run.Mode().GetEconomyHandler();
    ASSERT_EQ(Counter(run, "CashUpdater"), "600");

    // With both flags false the 500 is added to the amount held, but the counter is left for
    // something else to refresh. Opening the shop screen does that here: 600 + 500 = 1100.
    economy.AddResource(500, CurrencyType::Cash, false, false);
    EXPECT_EQ(Counter(run, "CashUpdater"), "600") << "a reward's cash waits for its flying icon";
    run.root->Shop();
    EXPECT_EQ(Counter(run, "CashUpdater"), "1100") << "or for the next screen";

    // The last flag is what differs from the addition above: the counter follows at once, 1100 +
    // 100 = 1200.
    economy.AddResource(100, CurrencyType::Cash, false, true);
    EXPECT_EQ(Counter(run, "CashUpdater"), "1200");
    economy.SetResource(700, CurrencyType::Cash);
    EXPECT_EQ(Counter(run, "CashUpdater"), "700");
    economy.RemoveResource(200, CurrencyType::Cash);
    EXPECT_EQ(Counter(run, "CashUpdater"), "500");
    // Tokens start at 50, so 45 remain. The cash counter is read again to show that a change in
    // one currency leaves the other's counter alone.
    economy.RemoveResource(5, CurrencyType::Tokens);
    EXPECT_EQ(Counter(run, "TokensUpdater"), "45");
    EXPECT_EQ(Counter(run, "CashUpdater"), "500");

    // A counter hidden while the cash grew shows the amount held when it comes back.
    auto counter = run.driver.Find("MainMenuManager/Header/CashUpdater");
    counter->SetActive(false);
    // The same kind of addition left an active counter unchanged earlier, so it is the
    // reactivation that brings this one from 500 to 800.
    economy.AddResource(300, CurrencyType::Cash, false, false);
    counter->SetActive(true);
    EXPECT_EQ(Counter(run, "CashUpdater"), "800");

    // The flying icon's landing.
    economy.AddResource(50, CurrencyType::Cash, false, false);
    // The addition alone leaves the counter at 800; this direct call is what makes it show 850.
    counter->GetComponent<Source::Ui::ResourceUpdater>()->UpdateResource(true);
    EXPECT_EQ(Counter(run, "CashUpdater"), "850");
}

TEST(CurrencyButton, RecoloursOnEveryChangeAndAffordsAPriceEqualToTheAmount) {
    MenuRun run;
    auto tag = BuildPriceTag(run.root->GetSceneObject(), "PriceTag");
    run.driver.Step(2);
    // The price equals the 50 tokens of a new game, which puts the first colour check exactly on
    // the boundary.
    tag->SetCurrency(CurrencyType::Tokens, 50);
    auto text = tag->currencyText;
    EXPECT_EQ(text->GetText(), "50");
    EXPECT_EQ(text->GetColor(), tag->affordableColor);
    EXPECT_TRUE(tag->currencyImage->GetSprite());

    auto& economy = run.Mode().GetEconomyHandler();
    economy.RemoveResource(1, CurrencyType::Tokens);
    EXPECT_EQ(text->GetColor(), tag->unaffordableColor);
    // Unlike the header counter, the tag does not wait after a plain addition: back at 50 tokens,
    // it recolours at once.
    economy.AddResource(1, CurrencyType::Tokens, false, false);
    EXPECT_EQ(text->GetColor(), tag->affordableColor);
    economy.RemoveResource(400, CurrencyType::Cash);
    EXPECT_EQ(text->GetColor(), tag->affordableColor) << "cash does not price tokens";
    EXPECT_EQ(text->GetText(), "50");
}

/// A display of `items` stars over a route of thresholds 25, 62.5 and 90 (or none, or an international one).
struct StarScreen {
    // International carries the same thresholds as Domestic and differs in the type of its route
    // data, so a display hidden for it is not hidden for want of thresholds. None clears the
    // selection.
    enum class Route { Domestic, International, None };

    template <class Display>
    Engine::Ref<Display> Spawn(int items, Route route) {
        if (route != Route::None) {
            auto data = route == Route::International ? Engine::Object::Create<Source::Data::InternationalRouteData>()
                                                      : Engine::Object::Create<Source::Data::RouteData>();
            data->starRewards = {{25, 1}, {62.5f, 2}, {90, 3}};
            // The member shares ownership of the route, so the object behind the Ref given to the
            // map manager outlives this function.
            routeData = data;
            run.Mode().MapManager()->SetSelectedRoute(Engine::Ref<Source::Data::RouteData>(*routeData));
        } else {
            run.Mode().MapManager()->SetSelectedRoute({});
        }
        auto display = run.world->SpawnActor<Display>(Engine::Template("Stars", [items](Engine::SceneObject& root) {
            auto rect = root.AddComponent<Engine::RectTransform>();
            // The width matters to the animated display: its test expects a star at a fraction of
            // these 900 units.
            rect->SetSizeDelta({900, 100});
            auto progress = root.AddComponent<Display>();
            for (int i = 0; i < items; ++i) {
                progress->stars.push_back(BuildFlightStar(root, "Star" + std::to_string(i + 1)));
            }
            // Compiled for the animated display alone, so the static one need not have a container
            // or a progress bar.
            if constexpr (std::is_same_v<Display, Source::Ui::Stars::AnimatedFlightStarProgress>) {
                progress->container = rect;
                progress->progressBarImage = Engine::UiFactory::CreatePanel(root, "Bar", {900, 20});
            }
        }));
        return display;
    }

    MenuRun run;
    std::shared_ptr<Source::Data::RouteData> routeData;
};

/// "empty", "dull", "shiny" or "off" for each star, then each label.
std::vector<std::string> Looks(const std::vector<Engine::Ref<FlightStar>>& stars) {
    std::vector<std::string> looks;
    for (const auto& star : stars) {
        // The looks are tried from shiny down to empty, so a star with several of them active is
        // reported by the highest one.
        looks.push_back(star->shinyStar->GetSceneObject().IsActiveSelf()   ? "shiny " + star->shinyLabel->GetText()
                        : star->dullStar->GetSceneObject().IsActiveSelf()  ? "dull " + star->dullLabel->GetText()
                        : star->emptyStar->GetSceneObject().IsActiveSelf() ? "empty " + star->emptyLabel->GetText()
                                                                           : "off");
    }
    return looks;
}

TEST(FlightStarProgress, ShowsEachThresholdInItsLook) {
    const std::string p = "<size=65%>%</size>";
    struct Case {
        const char* name;
        int items;
        StarScreen::Route route;
        // Stars held before the flight come first in the row and look dull, the gained ones follow
        // and look shiny, and the rest stay empty. With 1 and 1, the first star is dull, the
        // second shiny and the third empty.
        int already, gained;
        bool shown;
        std::vector<std::string> looks;
    };
    using R = StarScreen::Route;
    // The labels drop the fraction, so the threshold 62.5 reads 62. An item without a threshold
    // stays off, and a threshold without an item is left out.
    const std::vector<Case> cases = {
        {"nothing earned", 3, R::Domestic, 0, 0, true, {"empty 25" + p, "empty 62" + p, "empty 90" + p}},
        {"one held and one new", 3, R::Domestic, 1, 1, true, {"dull 25" + p, "shiny 62" + p, "empty 90" + p}},
        {"every star new", 3, R::Domestic, 0, 3, true, {"shiny 25" + p, "shiny 62" + p, "shiny 90" + p}},
        {"more items than thresholds",
         4,
         R::Domestic,
         3,
         0,
         true,
         {"dull 25" + p, "dull 62" + p, "dull 90" + p, "off"}},
        {"fewer items than thresholds", 2, R::Domestic, 0, 2, true, {"shiny 25" + p, "shiny 62" + p}},
        {"an international route", 3, R::International, 0, 2, false, {"off", "off", "off"}},
        {"no route selected", 3, R::None, 0, 2, false, {"off", "off", "off"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case keeps the route and stars of one from reaching the next.
        StarScreen screen;
        auto display = screen.Spawn<Source::Ui::Stars::StaticFlightStarProgress>(c.items, c.route);
        // Switching the stars off first means that any look found later was set by
        // ShowRewardedStars, and that "off" marks a star it left alone.
        for (const auto& star : display->Stars()) {
            star->Disable();
        }
        // The looks follow the two star counts, not the 70: "every star new" expects a shiny star
        // at 90, and "nothing earned" an empty one at 25.
        display->ShowRewardedStars(c.already, c.gained, 70);
        EXPECT_EQ(display->CanShow(), c.shown);
        EXPECT_EQ(display->GetSceneObject().IsActiveSelf(), c.shown);
        EXPECT_EQ(Looks(display->Stars()), c.looks);
    }
}

TEST(AnimatedFlightStarProgress, AShortSweepEndsWithEveryStarSet) {
    StarScreen screen;
    auto display = screen.Spawn<Source::Ui::Stars::AnimatedFlightStarProgress>(3, StarScreen::Route::Domestic);
    display->animationTime = 3.0f / 60; // three frames: the sweep skips the last index
    display->ShowRewardedStars(1, 1, 80);
    // Right after the call the third star has no look yet; it gets one while the sweep runs or
    // when it ends.
    EXPECT_EQ(Looks(display->Stars())[2], "off");
    // Six frames are twice the length of the sweep, so the checks below see its final state.
    screen.run.driver.Step(6);
    const std::string p = "<size=65%>%</size>";
    EXPECT_EQ(Looks(display->Stars()), (std::vector<std::string>{"dull 25" + p, "shiny 62" + p, "empty 90" + p}));
    EXPECT_FLOAT_EQ(display->progressBarImage->GetFillAmount(), 0.8f);
    // A star stands at its own threshold along the container: 62.5% of 900 is 562.5.
    EXPECT_FLOAT_EQ(display->Stars()[1]->AnchoredPosition().x, 900 * 0.625f);
}

TEST(StarsFiller, FillsUpToThreeStars) {
    MenuRun run;
    auto filler = BuildStarsFiller(run.root->GetSceneObject(), "Stars");
    auto filled = [&] {
        int count = 0;
        for (const auto& image : filler->filledStars) {
            count += image->IsEnabled() ? 1 : 0;
        }
        return count;
    };
    filler->FillStars(2);
    EXPECT_EQ(filled(), 2);
    Tests::LogCapture log;
    // Four is over the limit: the call logs an error and keeps the two stars already filled
    // instead of filling three.
    filler->FillStars(4);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Number of stars tried to fill are greater than the Max limit"));
    EXPECT_EQ(filled(), 2);
    // Zero is a valid count and clears the stars filled before.
    filler->FillStars(0);
    EXPECT_EQ(filled(), 0);
}

} // namespace
