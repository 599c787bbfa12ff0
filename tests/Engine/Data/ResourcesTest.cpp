/*
 * Checks how JSON files in a data folder become typed assets. Each test writes files into a
 * temporary folder, loads them by name through Engine::Resources, then inspects the asset, the
 * DataError thrown or the log. The fixture must register the asset types and set the folder before
 * any load, because the "type" text in a file is looked up among the registered names. The small
 * asset types declared first exist to exercise the reader: required and optional values, lists,
 * enums, nested objects, shared references and references that lead back.
 */
#include "Engine/Data/Resources.h"

#include "Engine/Data/JsonReader.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDir.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

enum class Size { Small, Large };

// The member initialisers are what an asset keeps when its file leaves a field out. Only "id" and
// the "cost" of a stage are read with Require, so only their absence is an error.
struct Aircraft : Engine::DataAsset {
    int id = 0;
    std::string displayName = "unnamed";
    float fuelLitres = 0;
    std::vector<int> levelCosts;
    Engine::Vec2 centreOfMass;
    Engine::Color tint;
    Size size = Size::Small;
    struct Stage {
        int cost = 0;
    };
    std::vector<Stage> stages;

    void Read(const Engine::JsonReader& fields) override {
        DataAsset::Read(fields);
        fields.Require("id", id);
        fields.Read("displayName", displayName);
        fields.Read("fuelLitres", fuelLitres);
        fields.Read("levelCosts", levelCosts);
        fields.Read("centreOfMass", centreOfMass);
        fields.Read("tint", tint);
        fields.ReadEnum("size", size, {{"Small", Size::Small}, {"Large", Size::Large}});
        fields.ReadObjects("stages", [&](const Engine::JsonReader& stage, std::size_t) {
            // The empty Stage goes in first so that back() is the new element, which Require then
            // fills in place.
            stages.push_back({});
            stage.Require("cost", stages.back().cost);
        });
    }
};

enum class Drive { Piston, Jet };
// Only the parameter's type matters, as it picks the table for Drive. Airport::Read calls ReadEnum
// without a table and relies on this one; standing in the same namespace as Drive lets
// argument-dependent lookup find it. The order here is also the order in which the error text
// lists the names.
constexpr auto EnumNamesOf(Drive) {
    return std::to_array<Engine::EnumName<Drive>>({{Drive::Piston, "Piston"}, {Drive::Jet, "Jet"}});
}

/// Airports that lead to each other: the reference back is a Ref, so the pair is no ownership cycle.
struct Airport : Engine::DataAsset {
    Drive served = Drive::Piston;
    Engine::Ref<Airport> partner;
    void Read(const Engine::JsonReader& fields) override {
        fields.ReadEnum("served", served);
        fields.ReadAsset("partner", partner);
    }
};

// Shares ownership of its aircraft, so loading a Fleet loads every asset it names, and one bad
// entry makes the whole load fail.
struct Fleet : Engine::DataAsset {
    std::vector<std::shared_ptr<Aircraft>> aircraft;
    void Read(const Engine::JsonReader& fields) override { fields.ReadAssets("aircraft", aircraft); }
};

class ResourcesTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the folder exists on disk and the engine is
    // up by the time the types are registered.
    ResourcesTest() {
        Engine::Resources::RegisterType<Aircraft>("Aircraft");
        Engine::Resources::RegisterType<Fleet>("Fleet");
        Engine::Resources::RegisterType<Airport>("Airport");
        Engine::Resources::SetDataFolder(folder.Path());
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a following Load. The name without ".json" is the one that Load and references use.
    void Write(const std::string& name, const std::string& json) { std::ofstream(folder / (name + ".json")) << json; }

    // Declared before the engine, so it is destroyed after it.
    Tests::TempDir folder;
    Tests::HeadlessEngine engine;
};

TEST_F(ResourcesTest, LoadsAnAssetFromJsonAndResolvesReferences) {
    Write("Cub", R"({"type": "Aircraft", "id": 7, "displayName": "Cub", "fuelLitres": 120.5,
                     "levelCosts": [10, 20], "centreOfMass": [0.5, -0.25], "tint": "#FF8000",
                     "size": "Large", "stages": [{"cost": 3}, {"cost": 4}]})");
    Write("Fleet", R"({"type": "Fleet", "aircraft": ["Cub"]})");

    auto fleet = Engine::Resources::Load<Fleet>("Fleet");

    ASSERT_NE(fleet, nullptr);
    ASSERT_EQ(fleet->aircraft.size(), 1u);
    // The reference stays valid because fleet holds a shared pointer to the aircraft until the
    // test ends.
    const Aircraft& cub = *fleet->aircraft[0];
    EXPECT_EQ(cub.GetName(), "Cub");
    EXPECT_EQ(cub.id, 7);
    EXPECT_FLOAT_EQ(cub.fuelLitres, 120.5f);
    EXPECT_THAT(cub.levelCosts, ::testing::ElementsAre(10, 20));
    // Exact comparison works here because 0.5 and -0.25 have exact binary forms.
    EXPECT_EQ(cub.centreOfMass, Engine::Vec2(0.5f, -0.25f));
    EXPECT_EQ(cub.tint, Engine::Color::FromRgb(0xFF8000));
    EXPECT_EQ(cub.size, Size::Large);
    ASSERT_EQ(cub.stages.size(), 2u);
    EXPECT_EQ(cub.stages[1].cost, 4);
    EXPECT_EQ(Engine::Resources::Load<Aircraft>("Cub").get(), &cub); // shared, loaded once
}

TEST_F(ResourcesTest, AClonedCopyNeverChangesTheAuthoredAsset) {
    Write("Cub", R"({"id": 7, "fuelLitres": 100})");
    auto authored = Engine::Resources::Load<Aircraft>("Cub"); // "type" left out: the caller's type

    auto copy = authored->Clone<Aircraft>();
    ASSERT_NE(copy, nullptr);
    copy->fuelLitres = 5;
    copy->levelCosts.push_back(1);

    EXPECT_FLOAT_EQ(authored->fuelLitres, 100);
    EXPECT_TRUE(authored->levelCosts.empty());
    EXPECT_EQ(copy->GetName(), "Cub");
    EXPECT_NE(copy->GetInstanceId(), authored->GetInstanceId());
    // Compares pointers: after the clone was made and changed, the name still leads to the
    // authored object.
    EXPECT_EQ(Engine::Resources::Load<Aircraft>("Cub"), authored);
}

TEST_F(ResourcesTest, BadDataNamesTheFileAndTheField) {
    // Each json text is loaded as an Aircraft, and expected is a part of the message it must
    // cause.
    struct Case {
        const char* json;
        const char* expected;
    };
    // In the first text the second line is a space, the quoted name in columns 2 to 13, a colon, a
    // space, then the stray brace in column 16. 3000000000 is a whole number but exceeds a 32-bit
    // int's 2147483647, while 6e39564 is too large even for a double and is refused by the parser.
    // "Fleet" is a registered type, just not the one asked for.
    const Case cases[] = {
        {"{\"id\": 7,\n \"fuelLitres\": }", "not valid JSON at line 2, column 16"},
        {R"({"id": "seven"})", "field 'id': expected a whole number, found a string"},
        {R"({"fuelLitres": 1})", "field 'id': missing"},
        {R"({"id": 1, "levelCosts": [1, "two"]})", "field 'levelCosts[1]': expected a whole number"},
        {R"({"id": 1, "stages": [{"cost": 1}, {}]})", "field 'stages[1].cost': missing"},
        {R"({"id": 1, "size": "Huge"})", "field 'size': unknown value \"Huge\" (one of \"Small\" \"Large\")"},
        {R"({"id": 1, "tint": "orange"})", "field 'tint': \"orange\" is not a colour"},
        {R"({"id": 3000000000})", "field 'id': 3000000000 is outside"},
        {R"({"type": "Glider", "id": 1})", "field 'type': no data-asset type \"Glider\""},
        {R"({"type": "Fleet"})", "field 'type': a Fleet is not the"},
        {R"([1, 2])", "the top level must be an object"},
        {R"({"id": 6e39564})", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Every case overwrites the same file, so a failed load must leave nothing behind that
        // would answer for the next text.
        Write("Bad", c.json);
        try {
            Engine::Resources::Load<Aircraft>("Bad");
            ADD_FAILURE() << "no error";
        } catch (const Engine::DataError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr((folder / "Bad.json").string()));
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.expected));
        }
    }
    // A reference to an absent asset is an error, unlike a direct Load of an absent name, which
    // gives null.
    Write("Fleet", R"({"type": "Fleet", "aircraft": ["Nowhere"]})");
    EXPECT_THROW(
        {
            try {
                Engine::Resources::Load<Fleet>("Fleet");
            } catch (const Engine::DataError& error) {
                EXPECT_THAT(error.what(), ::testing::HasSubstr("field 'aircraft[0]': no data asset named \"Nowhere\""));
                // Passed on so that EXPECT_THROW still sees the exception after its message has
                // been checked.
                throw;
            }
        },
        Engine::DataError);
}

TEST_F(ResourcesTest, EnumsReadByTheirNameTableAndRefsMayLeadBack) {
    Write("North", R"({"type": "Airport", "served": "Jet", "partner": "South"})");
    // Loading North asks for South, which names North while North is still being read. "served" is
    // left out here, so South keeps the Piston default.
    Write("South", R"({"type": "Airport", "partner": "North"})");
    auto north = Engine::Resources::Load<Airport>("North");
    ASSERT_TRUE(north->partner);
    EXPECT_EQ(north->served, Drive::Jet);
    EXPECT_EQ(north->partner->served, Drive::Piston);
    // Going there and back must end at the very same object, not at a second copy of North.
    EXPECT_EQ(north->partner->partner.Get(), north.get());

    Write("Bad", R"({"type": "Airport", "served": "Rocket"})");
    EXPECT_THROW(
        {
            try {
                Engine::Resources::Load<Airport>("Bad");
            } catch (const Engine::DataError& error) {
                EXPECT_THAT(error.what(), ::testing::HasSubstr(
                                              "field 'served': unknown value \"Rocket\" (one of \"Piston\" \"Jet\")"));
                throw;
            }
        },
        Engine::DataError);
}

TEST_F(ResourcesTest, AListEntryMustNameAnAsset) {
    Write("Cub", R"({"type": "Aircraft", "id": 7})");
    // The first entry is good, so the index in the message must be that of the empty one.
    Write("Fleet", R"({"type": "Fleet", "aircraft": ["Cub", ""]})");
    EXPECT_THROW(
        {
            try {
                Engine::Resources::Load<Fleet>("Fleet");
            } catch (const Engine::DataError& error) {
                EXPECT_THAT(error.what(), ::testing::HasSubstr("field 'aircraft[1]': a list entry must name an asset"));
                throw;
            }
        },
        Engine::DataError);
}

TEST_F(ResourcesTest, AMissingAssetIsNothingWithAWarning) {
    // Made before the load so that the warning falls within its lifetime.
    Tests::LogCapture log;
    EXPECT_EQ(Engine::Resources::Load<Aircraft>("Ghost"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "'Ghost'"));
}

} // namespace
