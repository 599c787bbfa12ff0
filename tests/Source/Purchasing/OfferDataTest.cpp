/*
 * Checks when a shop offer may be shown and which product it puts forward. A small booted game
 * supplies the game mode, and the offers ask that mode's shop, season pass and aircraft library
 * for what the player owns. The tests change ownership on those doubles and ask the same offer
 * objects again, so an answer remembered from an earlier call would fail them.
 */
#include "Source/Purchasing/Offers/OfferData.h"

#include "Engine/Core/Random.h"
#include "Source/Purchasing/SingleAircraftReward.h"
#include "Source/System/BaseGameMode.h"
#include "tests/Ovreline/Support/BootedWorld.h"
#include "tests/Source/Data/DataDoubles.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Source::Purchasing::Offers;
using Source::Purchasing::VornProduct;
using Source::System::BaseGameMode;

/// A new game with aircraft 1 to 3, the shop and the season pass.
class OfferGame {
public:
    // The library is filled before the template can run, and the template hands it to the game
    // mode while building the root object. The world is booted last because it needs both the
    // template and the list of subsystems.
    OfferGame() {
        library->aircrafts = {Tests::FourLevelAircraft(1), Tests::FourLevelAircraft(2), Tests::FourLevelAircraft(3)};
        Ovreline::Core::ActorTemplate<Ovreline::Core::GameMode> mode(
            Engine::Template("Game Mode", [this](Engine::SceneObject& root) {
                root.AddComponent<BaseGameMode>()->aircraftData = library;
            }));
        booted = std::make_unique<Tests::BootedWorld>(mode, subsystems.All());
        booted->engine.StepFrames(2);
    }

    // The result is dereferenced unchecked, so the world must have been booted with a
    // BaseGameMode. The reference is good only as long as this game lives.
    BaseGameMode& Mode() const { return *booted->world->GetGameMode<BaseGameMode>(); }

    /// An offer of that kind over a product of its own, given this game's mode.
    template <class T>
    std::shared_ptr<T> Offer() const {
        auto offer = Engine::Object::Create<T>();
        offer->product = Engine::Object::Create<VornProduct>();
        offer->SetGameMode(Engine::Ref<BaseGameMode>(&Mode()));
        return offer;
    }

    // Ids start at 1 and the library at index 0, so id 2 takes entry 1. The product shares the
    // library's own aircraft, which is why unlocking it there changes what the offer may draw.
    std::shared_ptr<VornProduct> AircraftProduct(int id) const {
        auto reward = std::make_shared<Source::Purchasing::SingleAircraftReward>();
        reward->rewardedAircraft = library->aircrafts[static_cast<std::size_t>(id - 1)];
        auto product = Engine::Object::Create<VornProduct>();
        product->reward = reward;
        return product;
    }

    // The order matters at the end: the booted world is declared last and so destroyed first,
    // while the library, the subsystems and the data folder still exist.
    Tests::TempDataFolder data;
    Tests::GameSubsystems subsystems;
    std::shared_ptr<Source::Data::AircraftLibrary> library = Engine::Object::Create<Source::Data::AircraftLibrary>();
    std::unique_ptr<Tests::BootedWorld> booted;
};

// Each kind stops showing once the player owns what it sells; with everything owned only the aircraft offer and
// the plain offer are left.
TEST(OfferData, EachKindShowsUntilItsProductIsOwned) {
    OfferGame game;
    auto aircraft = game.Offer<AircraftOfferData>();
    aircraft->aircraftOffers = {game.AircraftProduct(2)};
    // A list rather than a map, since the order is used again below: entry 5 is the gold pass
    // offer.
    const std::vector<std::pair<std::string, std::shared_ptr<OfferData>>> offers{
        {"plain", game.Offer<OfferData>()},
        {"double cash", game.Offer<DoubleCashOfferData>()},
        {"instant repair", game.Offer<InstantRepairOfferData>()},
        {"no ads", game.Offer<NoAdsOfferData>()},
        {"mega bundle", game.Offer<MegaBundleOfferData>()},
        {"gold pass", game.Offer<SeasonPassOfferData>()},
        {"aircraft", aircraft},
    };
    for (const auto& [name, offer] : offers) {
        EXPECT_TRUE(offer->CanShow()) << name << " in a new game";
    }
    // A cast to a reference throws when the subsystem is another type, so a wrong setup stops the
    // test here instead of reading a null pointer.
    auto& shop = dynamic_cast<Tests::ShopDouble&>(*game.Mode().ShopSubsystem());
    auto& season = dynamic_cast<Tests::SeasonPassDouble&>(*game.Mode().SeasonPass());
    shop.doubleCash = shop.instantRepair = shop.noAds = shop.megaBundle = true;
    season.goldPass = true;
    std::set<std::string> left;
    for (const auto& [name, offer] : offers) {
        if (offer->CanShow()) {
            left.insert(name);
        }
    }
    // Aircraft 2 is still locked, so its offer stays; the plain offer checks no ownership.
    EXPECT_EQ(left, (std::set<std::string>{"plain", "aircraft"}));

    // The pass is taken back first, so that only the season's missing gold pass can be what hides
    // the offer.
    season.goldPass = false;
    season.seasonHasGoldPass = false;
    EXPECT_FALSE(offers[5].second->CanShow()) << "a season without a gold pass never offers one";
}

// The aircraft offer draws among the locked aircraft at every read and has nothing once all are unlocked.
TEST(OfferData, TheAircraftOfferDrawsALockedAircraftAtEveryRead) {
    OfferGame game;
    Engine::Random::Seed(7);
    game.library->aircrafts[0]->SetUnlockedAircraft(true);
    auto offer = game.Offer<AircraftOfferData>();
    // Five entries, of which two can be drawn: aircraft 1 is unlocked, the fourth entry is null
    // and the last product has no reward.
    offer->aircraftOffers = {game.AircraftProduct(1), game.AircraftProduct(2), game.AircraftProduct(3), nullptr,
                             Engine::Object::Create<VornProduct>()};
    std::set<const VornProduct*> drawn;
    // Forty reads with a fixed seed are plenty to see both candidates; an offer that kept its
    // first draw would leave a single product in the set.
    for (int read = 0; read < 40; ++read) {
        drawn.insert(offer->Product().get());
    }
    EXPECT_EQ(drawn, (std::set<const VornProduct*>{offer->aircraftOffers[1].get(), offer->aircraftOffers[2].get()}))
        << "the unlocked aircraft, an empty entry and a product of no aircraft are never drawn";

    game.library->aircrafts[1]->SetUnlockedAircraft(true);
    game.library->aircrafts[2]->SetUnlockedAircraft(true);
    EXPECT_EQ(offer->Product(), nullptr);
    EXPECT_FALSE(offer->CanShow());
}

// An offer asked with no game mode, or after its game mode went with its scene, shows nothing it cannot check.
TEST(OfferData, AnOfferWithoutItsGameModeShowsOnlyWhatNeedsNone) {
    // None of the three gets a game mode here, so the two that must look up ownership answer no
    // instead of failing.
    auto plain = Engine::Object::Create<OfferData>();
    auto doubleCash = Engine::Object::Create<DoubleCashOfferData>();
    auto season = Engine::Object::Create<SeasonPassOfferData>();
    EXPECT_TRUE(plain->CanShow());
    EXPECT_FALSE(doubleCash->CanShow());
    EXPECT_FALSE(season->CanShow());
    {
        // The inner block ends the game, and its scene with it, while the offer lives on. The
        // offer holds the mode through an engine reference that must notice this; a plain pointer
        // would be left dangling for the last check.
        OfferGame game;
        doubleCash->SetGameMode(Engine::Ref<BaseGameMode>(&game.Mode()));
        EXPECT_TRUE(doubleCash->CanShow());
    }
    EXPECT_FALSE(doubleCash->CanShow()) << "the scene has gone";
}

} // namespace
