/*
 * Runs reward flights on the map screen and checks when each header counter catches up with the
 * economy. FlightRun adds cash and tokens that the counters do not show yet, so a counter's text
 * tells whether its flight has ended with a refresh. The tests raise the event of a closed reward
 * panel or queue a flyer by hand, step the engine, and then look at the current flyer, the waiting
 * ones and the counters. Finishes listens alongside and counts how often each flyer reports its
 * end.
 */
#include "Engine/Core/Time.h"
#include "Engine/Scene/Template.h"
#include "Engine/Ui/RectTransform.h"
#include "Source/Purchasing/ResourceReward.h"
#include "Source/Ui/Flyers/FlyerFinishedEvent.h"
#include "Source/Ui/Flyers/FlyerManager.h"
#include "Source/Ui/Flyers/RewardCollectionFlyer.h"
#include "Source/Ui/Flyers/RewardFlyer.h"
#include "Source/Ui/MainMenu/FlightPlanSelectorState.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "tests/Game/MenuRun.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Source::Tools::CurrencyType;
using Source::Ui::Flyers::FlyerFinishedEvent;
using Source::Ui::Flyers::FlyerManager;
using Source::Ui::Flyers::RewardCollectionFlyer;
using Source::Ui::Flyers::RewardFlyer;

// Only the currency is set: the sums the counters are compared with come from the FlightRun
// constructor.
std::shared_ptr<Source::Purchasing::IReward> Reward(CurrencyType type) {
    auto made = std::make_shared<Source::Purchasing::ResourceReward>();
    made->currencyType = type;
    return made;
}

/// Every finished flyer, in order, and how often each finished.
struct Finishes {
    Finishes() { FlyerFinishedEvent::Register(*this, &Finishes::On); }
    ~Finishes() { FlyerFinishedEvent::Unregister(*this, &Finishes::On); }
    // The destructor unregisters by address, so a copy would take back a registration it never
    // made.
    Finishes(const Finishes&) = delete;
    Finishes& operator=(const Finishes&) = delete;
    // The address serves only as a key and is never dereferenced, so an entry may outlive its
    // flyer.
    void On(const FlyerFinishedEvent& event) { ++count[event.FinishedFlyer().TryGet()]; }
    std::map<const void*, int> count;
};

/// The map screen with its header's counters, the real flyer manager and a cash addition the counters have not
/// shown yet: a counter shows the new amount only once refreshed.
struct FlightRun {
    // With both flags false the counters keep their old text, which the first test asserts before
    // it closes a panel.
    FlightRun() {
        economy().AddResource(500, CurrencyType::Cash, false, false);
        economy().AddResource(7, CurrencyType::Tokens, false, false);
    }
    Source::System::EconomyHandler& economy() const { return run.Mode().GetEconomyHandler(); }
    Source::Ui::MainMenu::FlightPlanSelectorState& Map() const {
        return *run.root->flightPlanSelectorState.Cast<Source::Ui::MainMenu::FlightPlanSelectorState>();
    }
    FlyerManager& Flyers() const { return *run.Mode().FlyerManager(); }
    bool CashShown() const {
        return Map().header->cashUpdater->amountText->GetText() ==
               std::to_string(economy().GetAmount(CurrencyType::Cash));
    }
    bool TokensShown() const {
        return Map().header->tokensUpdater->amountText->GetText() ==
               std::to_string(economy().GetAmount(CurrencyType::Tokens));
    }
    /// A flight of `icons` icons, `delay` apart, landing `landing` after the last.
    void UseFlight(int icons, float delay, float landing) {
        // Replaces the template that new flights are made from, so it has to be called before
        // Close. The values are captured by copy because the builder runs later, after this call
        // has returned.
        Flyers().rewardCollectionFlyerTemplate = Ovreline::Core::ActorTemplate<RewardCollectionFlyer>(
            Engine::Template("TestFlight", [icons, delay, landing](Engine::SceneObject& root) {
                root.AddComponent<Engine::RectTransform>();
                auto flight = root.AddComponent<RewardCollectionFlyer>();
                flight->inBetweenDelay = delay;
                flight->moveDuration = landing;
                for (int i = 0; i < icons; ++i) {
                    auto icon = Engine::SceneObject::Create("Icon" + std::to_string(i), Engine::Ref(root));
                    icon->AddComponent<Engine::RectTransform>();
                    // Shorter than the 0.5 s landing the tests pass, so even the last icon is done
                    // before its flight ends.
                    icon->AddComponent<RewardFlyer>()->duration = 0.4f;
                }
            }));
    }
    void Close(std::vector<std::shared_ptr<Source::Purchasing::IReward>> rewards) {
        Source::Ui::MainMenu::RewardingCompletedEvent(std::move(rewards)).Call();
    }
    // Counts in the current flight only and gives 0 when none is playing; an icon that is already
    // gone is skipped.
    int Launched() const {
        int launched = 0;
        if (const auto& flight = Flyers().CurrentFlyer()) {
            for (const auto& icon : flight->RewardFlyers()) {
                launched += icon && icon->Launched() ? 1 : 0;
            }
        }
        return launched;
    }

    // Constructed before the constructor's body runs, which already needs its economy.
    Tests::MenuRun run;
};

TEST(RewardFlyers, CashAndTokensFromOnePanelFlyOneAfterTheOtherAndEachCounterWaitsForItsIcons) {
    FlightRun flight;
    ASSERT_FALSE(flight.CashShown());
    flight.Close({Reward(CurrencyType::Cash), Reward(CurrencyType::Tokens)});
    // The first flight exists as soon as Close returns, without a frame in between; the second
    // reward waits in the queue.
    const auto cash = flight.Flyers().CurrentFlyer();
    ASSERT_TRUE(cash);
    EXPECT_EQ(cash->GetSceneObject().GetParent().TryGet(), &flight.Map().GetSceneObject());
    ASSERT_EQ(cash->RewardFlyers().size(), 5u); // the authored flight
    ASSERT_EQ(flight.Flyers().WaitingFlyers().size(), 1u);

    // The authored flight ends somewhere between this check at 0.7 s and the next at 1.2 s, by
    // which time the tokens' flight must have taken over.
    flight.run.engine.StepSeconds(0.7f);
    EXPECT_FALSE(flight.CashShown());
    EXPECT_FALSE(flight.TokensShown());
    EXPECT_EQ(flight.Flyers().CurrentFlyer(), cash);

    flight.run.engine.StepSeconds(0.5f);
    EXPECT_TRUE(flight.CashShown());
    const auto tokens = flight.Flyers().CurrentFlyer();
    ASSERT_TRUE(tokens);
    EXPECT_NE(tokens, cash);
    // The handle has become empty: a finished flight's object is destroyed, not kept for the next
    // one.
    EXPECT_FALSE(cash);
    EXPECT_TRUE(flight.Flyers().WaitingFlyers().empty());
    EXPECT_FALSE(flight.TokensShown());
    flight.run.engine.StepSeconds(1.3f);
    EXPECT_TRUE(flight.TokensShown());
    EXPECT_FALSE(flight.Flyers().CurrentFlyer());
}

TEST(RewardFlyers, IconsStartOneDelayApartAndTheCounterRefreshesTheLandingTimeAfterTheLast) {
    FlightRun flight;
    // Icons are due at 0, 0.2 and 0.4 s and the end at 0.4 + 0.5 = 0.9 s. The checks fall at 0.15,
    // 0.25, 0.4, 0.5, 0.9 and 1.05 s; those right on 0.4 and 0.9 still expect the earlier state.
    flight.UseFlight(3, 0.2f, 0.5f);
    Finishes finishes;
    flight.Close({Reward(CurrencyType::Cash)});
    EXPECT_EQ(flight.Launched(), 1); // at once
    flight.run.engine.StepSeconds(0.15f);
    EXPECT_EQ(flight.Launched(), 1);
    flight.run.engine.StepSeconds(0.1f);
    EXPECT_EQ(flight.Launched(), 2);
    flight.run.engine.StepSeconds(0.15f);
    EXPECT_EQ(flight.Launched(), 2);
    flight.run.engine.StepSeconds(0.1f);
    EXPECT_EQ(flight.Launched(), 3); // by 0.4 s
    flight.run.engine.StepSeconds(0.4f);
    EXPECT_FALSE(flight.CashShown());
    EXPECT_TRUE(flight.Flyers().CurrentFlyer());
    flight.run.engine.StepSeconds(0.15f);
    EXPECT_TRUE(flight.CashShown());
    EXPECT_FALSE(flight.Flyers().CurrentFlyer());
    // Two more frames give a flyer that would finish twice the chance to do so.
    flight.run.engine.StepFrames(2);
    // The flight and its three icons: each finished once, however it went.
    EXPECT_EQ(finishes.count.size(), 4u);
    for (const auto& [flyer, times] : finishes.count) {
        EXPECT_EQ(times, 1);
    }
}

TEST(RewardFlyers, AFlightWithoutIconsWaitsItsLandingTimeAndRefreshes) {
    FlightRun flight;
    // Without icons the delay plays no part: the end comes at 0.5 s, between the checks at 0.4 and
    // 0.6 s.
    flight.UseFlight(0, 0.2f, 0.5f);
    flight.Close({Reward(CurrencyType::Cash)});
    ASSERT_TRUE(flight.Flyers().CurrentFlyer());
    flight.run.engine.StepSeconds(0.4f);
    EXPECT_FALSE(flight.CashShown());
    flight.run.engine.StepSeconds(0.2f);
    EXPECT_TRUE(flight.CashShown());
    EXPECT_FALSE(flight.Flyers().CurrentFlyer());
}

TEST(RewardFlyers, FlightsStandStillWhileTheGameIsPaused) {
    FlightRun flight;
    flight.UseFlight(3, 0.2f, 0.5f);
    flight.Close({Reward(CurrencyType::Cash)});
    // Frames still run, but scaled time stands still, so only the icon launched by Close itself is
    // counted.
    Engine::Time::SetTimeScale(0);
    flight.run.engine.StepSeconds(2.0f);
    EXPECT_EQ(flight.Launched(), 1);
    EXPECT_FALSE(flight.CashShown());
    // The scale is global, so it must return to 1 for later tests too. The 1.2 s that follow cover
    // the full 0.9 s of the flight.
    Engine::Time::SetTimeScale(1);
    flight.run.engine.StepSeconds(1.2f);
    EXPECT_TRUE(flight.CashShown());
}

TEST(RewardFlyers, LeavingTheScreenEndsTheFlightWithoutItsRefreshAndTheQueueGoesOn) {
    struct Case {
        const char* name;
        bool nextParentShown;
    } cases[] = {{"the next flight's screen is shown: it plays", true},
                 {"the next flight's screen is hidden too: it is dropped", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlightRun flight;
        flight.UseFlight(3, 0.2f, 0.5f);
        Finishes finishes;
        // A child of the menu's root and not of the map, so it stays shown when the map is hidden.
        auto elsewhere = Engine::SceneObject::Create("Elsewhere", Engine::Ref(flight.run.root->GetSceneObject()));
        elsewhere->AddComponent<Engine::RectTransform>();
        flight.Close({Reward(CurrencyType::Cash)});
        auto& manager = flight.Flyers();
        // Queued by hand because flights from the event go onto the map, while this one needs a
        // parent chosen by the case.
        manager.AddFlyer({{},
                          c.nextParentShown ? elsewhere : Engine::Ref(flight.Map().GetSceneObject()),
                          Source::Tools::RewardType::Tokens,
                          flight.Map().header->tokensUpdater});
        const auto first = manager.CurrentFlyer();
        ASSERT_TRUE(first);
        flight.run.engine.StepSeconds(0.3f);

        // The manager reacts within this call, so the checks below need no step. The waiting list
        // is empty in both cases: its flight has either started or been dropped.
        flight.Map().GetSceneObject().SetActive(false); // the map hides mid-flight
        EXPECT_FALSE(flight.CashShown());
        EXPECT_TRUE(manager.WaitingFlyers().empty());
        if (c.nextParentShown) {
            ASSERT_TRUE(manager.CurrentFlyer());
            EXPECT_NE(manager.CurrentFlyer(), first);
            flight.run.engine.StepSeconds(1.2f);
            EXPECT_TRUE(flight.TokensShown());
        } else {
            EXPECT_FALSE(manager.CurrentFlyer());
            flight.run.engine.StepSeconds(1.2f);
            EXPECT_FALSE(flight.TokensShown());
        }
        // Checked after more than a full flight's time: the refresh that was cut off does not
        // arrive late either.
        EXPECT_FALSE(flight.CashShown());
        for (const auto& [flyer, times] : finishes.count) {
            EXPECT_EQ(times, 1);
        }
        flight.Map().GetSceneObject().SetActive(true);
    }
}

} // namespace
namespace {

// The world's teardown finishes the flight playing, which would start the next one while everything goes.
TEST(RewardFlyers, AMenuThatEndsMidFlightWithFlightsQueuedEndsCleanly) {
    // The teardown at the closing brace is what is being tested, with one flight playing and two
    // waiting; it has to pass without a crash.
    FlightRun flight;
    flight.Close({Reward(CurrencyType::Cash), Reward(CurrencyType::Tokens), Reward(CurrencyType::Cash)});
    // Well inside the authored flight, which the first test finds still playing at 0.7 s.
    flight.run.engine.StepSeconds(0.3f);
    EXPECT_TRUE(flight.Flyers().CurrentFlyer());
    EXPECT_EQ(flight.Flyers().WaitingFlyers().size(), 2u);
}

} // namespace
