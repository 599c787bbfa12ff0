/*
 * Runs the package subsystem on a test clock with a seeded generator and checks what is on offer,
 * what is marked bought and when a new set is drawn. Start reads ids, flags and date from a save
 * view; with no saved set, or one older than the period, it draws at most one package per group
 * and stores the result. TryGenerate repeats the time check later, and ClaimPackage marks a
 * package and stores the set. The fixture counts the event raised by each draw. The last test
 * reads settings from JSON and expects exact load errors.
 */
#include "Source/AircraftPackages/AircraftPackagesSubSystem.h"

#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Resources.h"
#include "Engine/Device/Clock.h"
#include "Ovreline/Tools/WeightedRandom.h"
#include "Source/AircraftPackages/AircraftPackagesGeneratedEvent.h"
#include "Source/Crates/CrateSubsystem.h"
#include "Source/Saves/Data/SaveDataV3.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

using Source::AircraftPackages::AircraftPackagesGeneratedEvent;
using Source::AircraftPackages::AircraftPackagesSubSystem;
using Source::Data::AircraftPackage;
using Source::Data::GroupedAircraftPackages;
using std::chrono::hours;

namespace {

/// A view that counts the writes of the package set.
class CountingView : public Source::Saves::Data::SaveDataV3 {
public:
    // Counts the write and still stores the value, so a test can check both how often the set was
    // written and what it holds.
    void SetCurrentAircraftPackages(const std::vector<std::string>& value) override {
        ++setWrites;
        SaveDataV3::SetCurrentAircraftPackages(value);
    }
    int setWrites = 0;
};

/// Aircraft A, B and C; packages "A1" and "B1" in group 1, "A2" and "B2" in group 2, "C3" in group 3, a 24-hour
/// period on a clock at a fixed time of the local zone.
class PackagesFixture : public ::testing::Test {
protected:
    PackagesFixture() {
        // With a zero offset local time equals UTC, so the result does not depend on the machine's
        // time zone.
        Engine::Clock::SetUtcOffsetForTests(std::chrono::seconds(0));
        Engine::Clock::SetNowForTests(std::chrono::sys_days{std::chrono::year{2026} / 5 / 1} + hours(8));
        Ovreline::Tools::WeightedRandom::Seed(11);
        for (const char* name : {"A", "B", "C"}) {
            aircraft[name] = Engine::Object::Create<Source::Data::AircraftData>();
        }
        for (const char* id : {"A1", "B1", "A2", "B2", "C3"}) {
            packages[id] = Engine::Object::Create<AircraftPackage>();
            packages[id]->id = id;
            // The first letter of the id picks the aircraft, so "A1" and "A2" share one
            // AircraftData object. That shared object is what makes them packages of the same
            // aircraft.
            packages[id]->aircraftData = aircraft[std::string(1, id[0])];
        }
        collection->groupedAircraftPackages = {
            GroupedAircraftPackages{1, {{packages["A1"], 1}, {packages["B1"], 1}}},
            GroupedAircraftPackages{2, {{packages["A2"], 1}, {packages["B2"], 1}}},
            GroupedAircraftPackages{3, {{packages["C3"], 1}}},
        };
        system->aircraftPackageCollection = collection;
        system->packagesCount = 3;
        system->generationTimeInHours = 24;
        AircraftPackagesGeneratedEvent::Register(*this, &PackagesFixture::OnGenerated);
    }
    ~PackagesFixture() override {
        AircraftPackagesGeneratedEvent::Unregister(*this, &PackagesFixture::OnGenerated);
        // The clock is static, so the fixed time would otherwise reach the tests that run after
        // this one.
        Engine::Clock::ResetForTests();
    }
    void OnGenerated(const AircraftPackagesGeneratedEvent&) { ++generated; }
    // Stores a set of the given age; a negative age puts its date in the future. The setup is
    // itself a write, so the counter goes back to 0 and later counts only what the subsystem does.
    void Save(std::vector<std::string> ids, std::vector<bool> bought, hours ago) {
        view->SetCurrentAircraftPackages(ids);
        view->SetAircraftPackagesBought(bought);
        view->SetDateOfLastAircraftPackageGeneration(Engine::DateTime::Now() - Span(ago));
        view->setWrites = 0;
    }
    // Takes seconds so that hours convert without a cast: 24 hours arrive as 86400 and are
    // multiplied by the ticks in a second.
    static Engine::TimeSpan Span(std::chrono::seconds length) {
        return Engine::TimeSpan(length.count() * Engine::TimeSpan::TicksPerSecond);
    }
    /// The set as "id" or "id bought".
    std::vector<std::string> Offered() const {
        std::vector<std::string> offered;
        for (const auto& entry : system->CurrentPackages()) {
            offered.push_back(entry.AircraftPackage()->Id() + (entry.IsBought() ? " bought" : ""));
        }
        return offered;
    }

    std::map<std::string, std::shared_ptr<Source::Data::AircraftData>> aircraft;
    std::map<std::string, std::shared_ptr<AircraftPackage>> packages;
    std::shared_ptr<Source::Data::AircraftPackageCollection> collection =
        Engine::Object::Create<Source::Data::AircraftPackageCollection>();
    std::shared_ptr<AircraftPackagesSubSystem> system = Engine::Object::Create<AircraftPackagesSubSystem>();
    std::shared_ptr<CountingView> view = std::make_shared<CountingView>();
    int generated = 0;
};

TEST_F(PackagesFixture, ANewGameDrawsOnePackagePerGroupForDifferentAircraftAtOnce) {
    // One game could give two different aircraft by luck, so the draw is repeated. The generator
    // is seeded once in the fixture, so the games differ from each other but the run is
    // repeatable.
    for (int game = 0; game < 20; ++game) {
        SCOPED_TRACE(game);
        // A fresh view holds no earlier draw, while the subsystem is reused: Start must take its
        // state from the view and not from the game before.
        view = std::make_shared<CountingView>();
        generated = 0;
        system->Start(view);
        // The entries come in group order, and the first character of each names the aircraft.
        const auto offered = Offered();
        ASSERT_EQ(offered.size(), 3u);
        // Aircraft A and B are in groups 1 and 2: each group gives one of them, never both the same.
        EXPECT_NE(offered[0].front(), offered[1].front());
        EXPECT_EQ(offered[2], "C3");
        EXPECT_EQ(generated, 1);
        EXPECT_EQ(system->TimeLeftUntilGeneration(), Span(hours(24)));
        EXPECT_EQ(view->CurrentAircraftPackages().size(), 3u);
        EXPECT_EQ(view->AircraftPackagesBought(), (std::vector<bool>{false, false, false}));
        // Exact equality works because the test clock moves only when a test advances it.
        EXPECT_EQ(view->DateOfLastAircraftPackageGeneration(), Engine::DateTime::Now());
    }
}

TEST_F(PackagesFixture, ASetStandsForItsWholePeriodAndIsThenReplacedWithItsFlagsCleared) {
    struct Case {
        const char* name;
        hours ago;
        bool drawn;
        hours left;
    };
    // The time left is 24 h minus the age of the saved set: 24 - 25 = -1, 24 - 24 = 0 and 24 -
    // (-2) = 26. A draw needs an age above the period, so exactly 24 h keeps the set. After the
    // draw in the first case the value is still counted from the replaced set.
    for (const Case& c :
         {Case{"25 h old", hours(25), true, -hours(1)}, Case{"exactly 24 h", hours(24), false, hours(0)},
          Case{"the clock set back", -hours(2), false, hours(26)}}) {
        SCOPED_TRACE(c.name);
        view = std::make_shared<CountingView>();
        generated = 0;
        Save({"B1", "A2", "C3"}, {true, false, true}, c.ago);
        system->Start(view);
        EXPECT_EQ(generated, c.drawn ? 1 : 0);
        EXPECT_EQ(system->TimeLeftUntilGeneration(), Span(c.left));
        if (c.drawn) {
            EXPECT_EQ(view->AircraftPackagesBought(), (std::vector<bool>{false, false, false}));
        } else {
            EXPECT_EQ(Offered(), (std::vector<std::string>{"B1 bought", "A2", "C3 bought"}));
            // A set that is kept is only read, not written back.
            EXPECT_EQ(view->setWrites, 0);
        }
    }
    // One second past the period, the next check draws.
    Save({"B1", "A2", "C3"}, {true, false, true}, hours(24));
    system->Start(view);
    // Start found the set exactly 24 h old and kept it, so the count below comes from TryGenerate
    // alone.
    generated = 0;
    Engine::Clock::AdvanceForTests(std::chrono::seconds(1));
    system->TryGenerate();
    EXPECT_EQ(generated, 1);
    EXPECT_EQ(system->TimeLeftUntilGeneration(), -Span(std::chrono::seconds(1)));
}

TEST_F(PackagesFixture, SavedListsThatDoNotMatchAndClaimsOutsideTheSet) {
    // An id the collection lacks goes with its flag; flags beyond the ids are ignored, missing ones are false.
    Save({"gone", "B1", "A2"}, {true, false, true, true, true}, hours(1));
    // Flags belong to ids by position before the unknown id is dropped: gone is true, B1 false, A2
    // true. Dropping the id without its flag would shift the first true onto B1.
    system->Start(view);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"B1", "A2 bought"}));
    // A single flag for three ids covers B1, and the other two count as not bought.
    Save({"B1", "A2", "C3"}, {true}, hours(1));
    system->Start(view);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"B1 bought", "A2", "C3"}));

    // A claim of a package not on offer changes nothing but is stored again; one on offer is marked.
    system->ClaimPackage(packages["A1"]);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"B1 bought", "A2", "C3"}));
    // Save set the counter to 0, so this one write is the claim's.
    EXPECT_EQ(view->setWrites, 1);
    system->ClaimPackage(packages["C3"]);
    EXPECT_EQ(view->AircraftPackagesBought(), (std::vector<bool>{true, false, true}));
    // The saved sets were an hour old, so neither loading nor claiming drew a new one.
    EXPECT_EQ(generated, 0);
}

TEST_F(PackagesFixture, AGroupOfAnAircraftOnOfferAddsNothingAndAnEmptyDrawWaitsAWholePeriod) {
    collection->groupedAircraftPackages = {
        GroupedAircraftPackages{1, {{packages["A1"], 1}}},
        GroupedAircraftPackages{2, {{packages["A2"], 1}}},
        GroupedAircraftPackages{3, {}},
    };
    // Group 1 gives A1. Group 2 holds only a package of the same aircraft and group 3 is empty, so
    // the set is shorter than packagesCount.
    system->Start(view);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"A1"}));

    collection->groupedAircraftPackages = {GroupedAircraftPackages{1, {}}, GroupedAircraftPackages{2, {}},
                                           GroupedAircraftPackages{3, {}}};
    view = std::make_shared<CountingView>();
    generated = 0;
    Tests::LogCapture log;
    system->Start(view);
    // 600 steps of 16 ms make 9.6 s, far below the period. The empty draw in Start must count as a
    // generation with its own date, or each check here would draw again.
    for (int frame = 0; frame < 600; ++frame) {
        Engine::Clock::AdvanceForTests(std::chrono::milliseconds(16));
        system->TryGenerate();
    }
    EXPECT_EQ(generated, 1);
    EXPECT_EQ(view->setWrites, 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    // Together with the 9.6 s already passed this is beyond 24 h, so the next check draws once
    // more.
    Engine::Clock::AdvanceForTests(hours(24));
    system->TryGenerate();
    EXPECT_EQ(generated, 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u); // said once
}

// The free crates' period is checked here too: both periods divide the time elapsed.
TEST(AircraftPackagesSubSystemLoad, ACollectionLackingAGroupOrAPeriodOfNoHoursIsAContentError) {
    Tests::HeadlessEngine engine;
    auto collection = Engine::Object::Create<Source::Data::AircraftPackageCollection>();
    // Without group 2 this collection serves a packagesCount of 1 but not of 3, which needs groups
    // 1, 2 and 3.
    collection->groupedAircraftPackages = {GroupedAircraftPackages{1, {}}, GroupedAircraftPackages{3, {}}};
    Engine::Resources::Add("Collection", collection);
    struct Case {
        bool packages; ///< else the free crates
        const char* json;
        std::string message; ///< empty: loads
    };
    const std::vector<Case> cases = {
        {true, R"({"aircraftPackageCollection": "Collection", "packagesCount": 1, "generationTimeInHours": 24})", ""},
        {true, R"({"aircraftPackageCollection": "Collection", "packagesCount": 3, "generationTimeInHours": 24})",
         "Subsystem: field 'aircraftPackageCollection': holds no group 2; packagesCount 3 needs every group from 1 to "
         "3"},
        {true, R"({"aircraftPackageCollection": "Collection", "packagesCount": 1, "generationTimeInHours": 0})",
         "Subsystem: field 'generationTimeInHours': 0 h is below the least allowed, 1 h"},
        {false, R"({"freeCrateGenerationTimeInHours": 4, "maxFreeCrateAmount": 3})", ""},
        {false, R"({"freeCrateGenerationTimeInHours": 0, "maxFreeCrateAmount": 3})",
         "Subsystem: field 'freeCrateGenerationTimeInHours': 0 h is below the least allowed, 1 h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const nlohmann::json json = nlohmann::json::parse(c.json);
        // The name given here opens each expected message.
        const Engine::JsonReader reader(json, "Subsystem");
        const auto read = [&] {
            if (c.packages) {
                Engine::Object::Create<AircraftPackagesSubSystem>()->Read(reader);
            } else {
                Engine::Object::Create<Source::Crates::CrateSubsystem>()->Read(reader);
            }
        };
        if (c.message.empty()) {
            EXPECT_NO_THROW(read());
            continue;
        }
        // Caught by hand because the text matters as well as the type. The failure line is reached
        // only if the read did not throw.
        try {
            read();
            ADD_FAILURE() << "loaded";
        } catch (const Engine::DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
