/*
 * Checks what each kind of reward changes, where it may be granted and which modals it asks for. A
 * booted game, either the main menu or another mode, provides the economy, aircraft, shop and
 * season pass that rewards write to. The central table test takes a snapshot around a grant and
 * compares the whole outcome, so an unexpected side effect fails as well. The tests after it cover
 * composites that must be all or nothing, repeated aircraft grants, bonus flags, and the
 * exceptions a product throws when its grant is refused.
 */
#include "Source/Purchasing/CompositeReward.h"
#include "Source/Purchasing/CrateReward.h"
#include "Source/Purchasing/GoldPassReward.h"
#include "Source/Purchasing/MultiAircraftReward.h"
#include "Source/Purchasing/PermanentBonusReward.h"
#include "Source/Purchasing/ResourceReward.h"
#include "Source/Purchasing/SingleAircraftReward.h"
#include "Source/Purchasing/StarterPackReward.h"
#include "Source/Purchasing/VornProduct.h"
#include "Source/System/MainMenuGameMode.h"
#include "tests/Ovreline/Support/BootedWorld.h"
#include "tests/Source/Data/DataDoubles.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Source::Purchasing::NamedReward;
using Source::System::BaseGameMode;
using Source::Tools::CurrencyType;
using Source::Ui::MainMenu::MainMenuState;

/// A new game in the main menu or in a scene of another mode (as a flight's), with aircraft 1 to 3 (1 unlocked
/// by the save's new game, 3 needing a blueprint), the shop and, unless left out, the season pass.
class Game {
public:
    // Boots the game in one of two modes. Tests pick the mode because some rewards, such as
    // currency, are granted in the menu alone, while others, such as aircraft, work in both.
    explicit Game(bool menu, bool withSeason = true) {
        std::vector<std::shared_ptr<Ovreline::Core::Subsystems::WorldSubsystem>> systems = subsystems.All();
        if (!withSeason) {
            // Only the list given to the world loses the season pass; the double itself stays in
            // the member, unused. The mode then has no season subsystem to find.
            std::erase(systems, subsystems.season);
        }
        library->aircrafts = {Tests::FourLevelAircraft(1), Tests::FourLevelAircraft(2), Tests::FourLevelAircraft(3)};
        library->aircrafts[2]->requireBlueprint = true;
        // It takes the base type, so the same setup serves both modes. The library is shared with
        // this class, which lets the tests look at the very aircraft that a reward changes.
        const auto setUp = [this](BaseGameMode& mode) { mode.aircraftData = library; };
        Ovreline::Core::ActorTemplate<Ovreline::Core::GameMode> mode(
            Engine::Template("Game Mode", [menu, setUp](Engine::SceneObject& root) {
                // The choice is captured by value because the template's function runs later, when
                // the world builds its game mode.
                if (menu) {
                    setUp(*root.AddComponent<Source::System::MainMenuGameMode>());
                } else {
                    setUp(*root.AddComponent<BaseGameMode>());
                }
            }));
        booted = std::make_unique<Tests::BootedWorld>(mode, systems);
        booted->engine.StepFrames(2);
    }

    BaseGameMode& Mode() const { return *booted->world->GetGameMode<BaseGameMode>(); }
    // Cast to a reference so that a subsystem of another type throws at once instead of giving a
    // null pointer.
    Tests::ShopDouble& Shop() const { return dynamic_cast<Tests::ShopDouble&>(*Mode().ShopSubsystem()); }
    // Without a season subsystem the answer is simply false, so an outcome can be read in such a
    // game too.
    bool GoldPass() const {
        const auto& season = Mode().SeasonPass();
        return season && dynamic_cast<Tests::SeasonPassDouble&>(*season).goldPass;
    }
    std::int32_t Amount(CurrencyType type) const { return Mode().GetEconomyHandler().GetAmount(type); }
    // Ids start at 1 while the library starts at 0: id 3 is entry 2, the aircraft that needs a
    // blueprint.
    std::shared_ptr<Source::Data::AircraftData> Aircraft(int id) const { return library->aircrafts[id - 1]; }
    /// The modals asked for, in order.
    std::vector<std::string> ModalsAsked() const {
        // No modal can be opened in this game, so a request shows up as a warning in the log. That
        // trace is what the tests read, and it covers the whole life of the game, not just the
        // latest grant.
        std::vector<std::string> asked;
        for (const std::string& line : log.Messages(Engine::LogLevel::Warning)) {
            if (const auto at = line.find("We got no modal for type "); at != std::string::npos) {
                // 25 is the length of the searched text with its final space, so what remains is
                // the modal's name. The two must be changed together.
                asked.push_back(line.substr(at + 25));
            }
        }
        return asked;
    }

    // The log is declared first, so it is already capturing when the world boots and is the last
    // member to go. The world is declared last and goes before the library and subsystems it uses.
    Tests::LogCapture log;
    Tests::TempDataFolder data;
    Tests::GameSubsystems subsystems;
    std::shared_ptr<Source::Data::AircraftLibrary> library = Engine::Object::Create<Source::Data::AircraftLibrary>();
    std::unique_ptr<Tests::BootedWorld> booted;
};

std::shared_ptr<Source::Purchasing::ResourceReward> Currency(CurrencyType type, std::int32_t amount) {
    auto reward = std::make_shared<Source::Purchasing::ResourceReward>();
    reward->currencyType = type;
    reward->rewardedAmount = amount;
    return reward;
}

std::shared_ptr<Source::Purchasing::SingleAircraftReward> OneAircraft(const Game& game, int id) {
    auto reward = std::make_shared<Source::Purchasing::SingleAircraftReward>();
    reward->rewardedAircraft = game.Aircraft(id);
    return reward;
}

std::shared_ptr<Source::Purchasing::PermanentBonusReward> DoubleCash() {
    auto reward = std::make_shared<Source::Purchasing::PermanentBonusReward>();
    reward->doubleCash = true;
    return reward;
}

// The pack creates its three part rewards itself; only their contents are filled in here. It uses
// aircraft 3 so that a grant also has to deal with the blueprint.
std::shared_ptr<Source::Purchasing::StarterPackReward> StarterPack(const Game& game) {
    auto pack = std::make_shared<Source::Purchasing::StarterPackReward>();
    pack->cashReward->rewardedAmount = 1000;
    pack->tokenReward->rewardedAmount = 20;
    pack->aircraftReward->rewardedAircraft = game.Aircraft(3);
    return pack;
}

std::shared_ptr<Source::Purchasing::CompositeReward> Composite(std::vector<std::shared_ptr<NamedReward>> rewards) {
    auto composite = std::make_shared<Source::Purchasing::CompositeReward>();
    composite->rewards = std::move(rewards);
    return composite;
}

/// What a grant changed: currencies, the levels of aircraft 2 and 3, 3's blueprint, the shop's flags and the gold
/// pass, and the modals asked for.
struct Outcome {
    // The defaults describe a grant that did nothing, so a case names only what it changes and an
    // empty outcome stands for a refusal without effects.
    bool granted = false;
    std::int32_t cash = 0;
    std::int32_t tokens = 0;
    std::int32_t collectionPower = 0;
    // Levels and flags are the state after the grant, while the currencies above are differences.
    // In a new game both aircraft are expected at level 0.
    std::int32_t level2 = 0;
    std::int32_t level3 = 0;
    bool blueprint3 = false;
    bool doubleCash = false;
    bool starterPack = false;
    bool goldPass = false;
    std::vector<std::string> modals = {};
    // The comparison goes through every member, so a change that a case did not mention makes it
    // fail.
    bool operator==(const Outcome&) const = default;
};

// GoogleTest prints an outcome through this operator when a comparison fails. Flags appear only
// when set, which keeps the two lines easy to compare.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << (o.granted ? "granted" : "refused") << " cash+" << o.cash << " tokens+" << o.tokens << " power+"
        << o.collectionPower << " levels " << o.level2 << "," << o.level3 << (o.blueprint3 ? " blueprint" : "")
        << (o.doubleCash ? " doubleCash" : "") << (o.starterPack ? " starterPack" : "")
        << (o.goldPass ? " goldPass" : "") << " modals";
    for (const auto& modal : o.modals) {
        out << " " << modal;
    }
    return out;
}

// Runs one grant and measures it. The amounts are read first, because a new game may already hold
// some currency, and CanGrant is asked before GrantReward so that it judges the untouched state.
Outcome Grant(Game& game, NamedReward& reward, bool show) {
    const std::int32_t cash = game.Amount(CurrencyType::Cash);
    const std::int32_t tokens = game.Amount(CurrencyType::Tokens);
    const std::int32_t power = game.Amount(CurrencyType::CollectionPower);
    const bool canGrant = reward.CanGrant(&game.Mode(), MainMenuState::Shop, show);
    Outcome outcome;
    outcome.granted = reward.GrantReward(&game.Mode(), MainMenuState::Shop, show);
    // A crate shown in the menu is the exception: CanGrant says yes, then its modal is missing and
    // the grant is refused. A refusal with no modal asked for must have been announced by
    // CanGrant.
    EXPECT_EQ(canGrant, outcome.granted || !game.ModalsAsked().empty())
        << "CanGrant answers as the grant goes, unless a missing modal refuses it";
    outcome.cash = game.Amount(CurrencyType::Cash) - cash;
    outcome.tokens = game.Amount(CurrencyType::Tokens) - tokens;
    outcome.collectionPower = game.Amount(CurrencyType::CollectionPower) - power;
    outcome.level2 = game.Aircraft(2)->CurrentLevel();
    outcome.level3 = game.Aircraft(3)->CurrentLevel();
    outcome.blueprint3 = game.Aircraft(3)->HasBlueprint();
    outcome.doubleCash = game.Shop().doubleCash;
    outcome.starterPack = game.Shop().starterPack;
    outcome.goldPass = game.GoldPass();
    // The list is not reset between grants, so a second call on the same game would report the
    // modals of the first as well.
    outcome.modals = game.ModalsAsked();
    return outcome;
}

TEST(Rewards, EachKindGrantsWhereItCanAndShowsWhatItShows) {
    using Make = std::function<std::shared_ptr<NamedReward>(const Game&)>;
    // The cases hold functions instead of finished rewards, since an aircraft reward must point
    // into the library of the game it is granted in, and that game is created later in the loop.
    const Make cash = [](const Game&) { return Currency(CurrencyType::Cash, 300); };
    const Make crate = [](const Game&) { return std::make_shared<Source::Purchasing::CrateReward>(); };
    const Make single = [](const Game& g) { return OneAircraft(g, 2); };
    // Two aircraft raised from level 0 to 1 add 5 each, which is the collection power of 10 in the
    // cases, and aircraft 3 receives its blueprint on the way.
    const Make multi = [](const Game& g) {
        auto reward = std::make_shared<Source::Purchasing::MultiAircraftReward>();
        reward->rewardedAircrafts = {g.Aircraft(2), g.Aircraft(3)};
        return reward;
    };
    const Make goldPass = [](const Game&) { return std::make_shared<Source::Purchasing::GoldPassReward>(); };
    const Make bonus = [](const Game&) { return DoubleCash(); };
    // The cash child depends on the menu and the bonus child does not. In flight the whole
    // composite must be refused, bonus included.
    const Make composite = [](const Game&) { return Composite({Currency(CurrencyType::Cash, 300), DoubleCash()}); };
    const Make starter = [](const Game& g) { return StarterPack(g); };
    using V = std::vector<std::string>;
    const V panel{"RewardingPanel"};
    struct Case {
        const char* name;
        Make make;
        bool menu;
        bool show;
        Outcome outcome;
    };
    // Aircraft: level 1 is worth 5, level 1 of the blueprint aircraft 3 too.
    // The starter pack asks for its panel whatever it is told, and the crate's modal above it.
    const Outcome packGranted{.granted = true,
                              .cash = 1000,
                              .tokens = 20,
                              .collectionPower = 5,
                              .level3 = 1,
                              .blueprint3 = true,
                              .starterPack = true,
                              .modals = V{"RewardingPanel", "CrateDrawManager"}};
    // Each kind goes through four cases: menu or flight, shown or not. Cash needs the menu, and a
    // crate also needs to be shown. Aircraft are granted in flight too, but the panel appears only
    // in the menu. The gold pass and the bonus are granted everywhere and never ask for a panel.
    // The starter pack gives the same result in the menu with either setting, because it ignores
    // the request not to show.
    const Case cases[] = {
        {"cash, menu, shown", cash, true, true, {.granted = true, .cash = 300, .modals = panel}},
        {"cash, menu", cash, true, false, {.granted = true, .cash = 300}},
        {"cash, flight, shown", cash, false, true, {}},
        {"cash, flight", cash, false, false, {}},
        {"crate, menu, shown", crate, true, true, {.modals = V{"CrateDrawManager"}}},
        {"crate, menu", crate, true, false, {}},
        {"crate, flight, shown", crate, false, true, {}},
        {"crate, flight", crate, false, false, {}},
        {"aircraft, menu, shown",
         single,
         true,
         true,
         {.granted = true, .collectionPower = 5, .level2 = 1, .modals = panel}},
        {"aircraft, menu", single, true, false, {.granted = true, .collectionPower = 5, .level2 = 1}},
        {"aircraft, flight, shown", single, false, true, {.granted = true, .collectionPower = 5, .level2 = 1}},
        {"aircraft, flight", single, false, false, {.granted = true, .collectionPower = 5, .level2 = 1}},
        {"aircrafts, menu, shown",
         multi,
         true,
         true,
         {.granted = true, .collectionPower = 10, .level2 = 1, .level3 = 1, .blueprint3 = true, .modals = panel}},
        {"aircrafts, menu",
         multi,
         true,
         false,
         {.granted = true, .collectionPower = 10, .level2 = 1, .level3 = 1, .blueprint3 = true}},
        {"aircrafts, flight, shown",
         multi,
         false,
         true,
         {.granted = true, .collectionPower = 10, .level2 = 1, .level3 = 1, .blueprint3 = true}},
        {"aircrafts, flight",
         multi,
         false,
         false,
         {.granted = true, .collectionPower = 10, .level2 = 1, .level3 = 1, .blueprint3 = true}},
        {"gold pass, menu, shown", goldPass, true, true, {.granted = true, .goldPass = true}},
        {"gold pass, menu", goldPass, true, false, {.granted = true, .goldPass = true}},
        {"gold pass, flight, shown", goldPass, false, true, {.granted = true, .goldPass = true}},
        {"gold pass, flight", goldPass, false, false, {.granted = true, .goldPass = true}},
        {"bonus, menu, shown", bonus, true, true, {.granted = true, .doubleCash = true}},
        {"bonus, menu", bonus, true, false, {.granted = true, .doubleCash = true}},
        {"bonus, flight, shown", bonus, false, true, {.granted = true, .doubleCash = true}},
        {"bonus, flight", bonus, false, false, {.granted = true, .doubleCash = true}},
        {"composite, menu, shown",
         composite,
         true,
         true,
         {.granted = true, .cash = 300, .doubleCash = true, .modals = panel}},
        {"composite, menu", composite, true, false, {.granted = true, .cash = 300, .doubleCash = true}},
        {"composite, flight, shown", composite, false, true, {}},
        {"composite, flight", composite, false, false, {}},
        {"starter pack, menu, shown", starter, true, true, packGranted},
        {"starter pack, menu", starter, true, false, packGranted},
        {"starter pack, flight, shown", starter, false, true, {}},
        {"starter pack, flight", starter, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case: levels, flags and logged modals would otherwise add up from
        // one case to the next.
        Game game(c.menu);
        const auto reward = c.make(game);
        EXPECT_EQ(Grant(game, *reward, c.show), c.outcome);
    }
}

TEST(Rewards, ACompositeWithAChildThatCannotBeGrantedGrantsNothing) {
    Game game(true);
    // A crate is opened only when shown, and a composite's children are granted without showing.
    const auto composite = Composite(
        {Currency(CurrencyType::Cash, 300), std::make_shared<Source::Purchasing::CrateReward>(), DoubleCash()});
    // The cash stands before the crate, so an unchanged amount shows that the children are checked
    // before the first one is granted. The empty modal list shows that no panel was asked for
    // either.
    EXPECT_EQ(Grant(game, *composite, true), Outcome{});
    // The refusal does not shorten the list for display; it still has the three children.
    EXPECT_EQ(composite->GetRewardsToShow().size(), 3u);
}

TEST(Rewards, AGoldPassWithoutASeasonSubsystemChangesNothing) {
    // The menu with showing switched on is used so that the missing season pass is the one thing
    // left to refuse the grant.
    Game game(true, false);
    Source::Purchasing::GoldPassReward reward;
    EXPECT_FALSE(reward.CanGrant(&game.Mode(), MainMenuState::Shop, true));
    EXPECT_FALSE(reward.GrantReward(&game.Mode(), MainMenuState::Shop, true));
}

// Grants the same aircraft four times, though it has only three levels above its starting level 0.
TEST(Rewards, AnOwnedAircraftLevelsUpOnceMoreAndNeverPastItsLastLevel) {
    Game game(false);
    const auto reward = OneAircraft(game, 2);
    std::vector<std::int32_t> levels;
    std::vector<std::int32_t> power;
    for (int grant = 0; grant < 4; ++grant) {
        // Read again in each round, so that the list holds the gain of a single grant and not a
        // running total.
        const std::int32_t before = game.Amount(CurrencyType::CollectionPower);
        ASSERT_TRUE(reward->GrantReward(&game.Mode(), MainMenuState::Shop, false));
        levels.push_back(game.Aircraft(2)->CurrentLevel());
        power.push_back(game.Amount(CurrencyType::CollectionPower) - before);
    }
    // The fourth grant still succeeds but stays at level 3. Its gain is 11 once more, not 0, so
    // the total is 5 + 7 + 11 + 11 = 34.
    EXPECT_EQ(levels, (std::vector<std::int32_t>{1, 2, 3, 3}));
    EXPECT_EQ(power, (std::vector<std::int32_t>{5, 7, 11, 11})) << "the last level's power is added again";
}

TEST(Rewards, ACurrencyRewardIsNeverDoubled) {
    Game game(true);
    // With double cash owned, a doubled reward would add 600; a bought or granted amount has to
    // arrive as the 300 it states.
    game.Shop().doubleCash = true;
    const auto reward = Currency(CurrencyType::Cash, 300);
    const std::int32_t cash = game.Amount(CurrencyType::Cash);
    ASSERT_TRUE(reward->GrantReward(&game.Mode(), MainMenuState::Shop, false));
    EXPECT_EQ(game.Amount(CurrencyType::Cash), cash + 300);
}

TEST(Rewards, APermanentBonusNeverClearsAFlag) {
    Game game(false);
    // The reward below sets double cash and leaves its other flags false. False must mean leave
    // alone: if it were copied to the shop, the player would lose the no-ads bonus already owned.
    game.Shop().noAds = true;
    const auto reward = DoubleCash();
    ASSERT_TRUE(reward->GrantReward(&game.Mode(), MainMenuState::Shop, false));
    EXPECT_TRUE(game.Shop().noAds);
    EXPECT_TRUE(game.Shop().doubleCash);
}

TEST(VornProduct, AGrantThatCannotHappenHereThrowsHavingGrantedNothing) {
    Game game(false);
    auto product = Engine::Object::Create<Source::Purchasing::VornProduct>();
    product->productId = "skyvora.test";
    // The order is chosen for the test: the aircraft could be granted in flight and comes first,
    // the cash could not. A composite that granted its children one by one until a failure would
    // leave aircraft 2 at level 1.
    product->reward = Composite({OneAircraft(game, 2), Currency(CurrencyType::Cash, 300)});
    EXPECT_FALSE(product->CanGrantPurchase(&game.Mode()));
    // The product turns a refused grant into an exception, so a caller cannot take it for a
    // success.
    EXPECT_THROW(product->GrantPurchase(&game.Mode()), Source::Purchasing::VornRewardingException);
    EXPECT_EQ(game.Aircraft(2)->CurrentLevel(), 0);
    try {
        // This purchase would also fail for being outside the menu. The expected message is about
        // the id, so the id has to be compared before the grant is tried.
        product->GrantPurchase(&game.Mode(), Engine::StorePurchase{"skyvora.other", "local-0001"}, true);
        // Records the failure without leaving the test, so the checks that follow still run.
        ADD_FAILURE() << "granted another product's purchase";
    } catch (const Source::Purchasing::VornRewardingException& error) {
        EXPECT_STREQ(error.what(), "Product ID Mismatch. Expected: skyvora.test. Received: skyvora.other");
    }
    try {
        product->GrantPurchase(&game.Mode(), Engine::StorePurchase{"skyvora.test", "local-0002"}, true);
        ADD_FAILURE() << "granted outside the menu";
    } catch (const Source::Purchasing::VornRewardingException& error) {
        // Only the end of the message is compared. It carries the transaction id, which ties the
        // failed grant to its store purchase.
        EXPECT_TRUE(std::string(error.what()).ends_with(") failed. Transaction id:local-0002")) << error.what();
    }
    // Checked again after the two store purchases, since they took another path into the grant
    // than the call without a purchase.
    EXPECT_EQ(game.Aircraft(2)->CurrentLevel(), 0);
}

} // namespace
