/*
 * Checks small data tables that turn a key, such as a colour code, an icon name, a currency or a
 * reward type, into a colour or a sprite or widget name, and the order in which changelog entries
 * are listed. The tests create the data object, fill its public fields as an asset would hold
 * them, and then call its getters. Much of the weight lies on misses: the airline icons answer
 * with a configured default, while the sprite and reward tables answer with an empty name.
 */
#include "Source/Data/AircraftRaritySprites.h"
#include "Source/Data/AirlineIconsData.h"
#include "Source/Data/Changelog.h"
#include "Source/Data/CurrencySprites.h"
#include "Source/Data/RewardTypeMapping.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>

using Engine::Color;
using Source::Tools::CurrencyType;
using Source::Tools::RewardType;

// The code is parsed and compared with the palette within a small tolerance, alpha included. Blue
// that is off by 0.000001 still matches, while FE against FF is off by 1/255, about 0.004, and
// gives the default. Text that is no colour code gives the default too, and so does a match on the
// all-zero colour, even though the palette holds it.
TEST(AirlineIconsData, ColourByCodeFindsThePaletteColourOrTheDefault) {
    const Color defaultColor = Color::FromRgb(0x1E88E5);
    struct Case {
        const char* name;
        std::vector<Color> palette;
        const char* code;
        Color expected;
    } cases[] = {
        {"pure red", {Color::FromRgb(0x00FF00), Color(1, 0, 0, 1)}, "#FF0000", Color(1, 0, 0, 1)},
        {"lower-case digits", {Color(1, 0, 0, 1)}, "#ff0000", Color(1, 0, 0, 1)},
        {"palette red at half alpha", {Color(1, 0, 0, 0.5f)}, "#FF0000", defaultColor},
        {"a code with alpha",
         {Color::FromRgb(0xFF0000, 0x80 / 255.0f)},
         "#FF000080",
         Color::FromRgb(0xFF0000, 0x80 / 255.0f)},
        {"close enough", {Color(1, 0, 0.000001f, 1)}, "#FF0000", Color(1, 0, 0.000001f, 1)},
        {"one step off", {Color::FromRgb(0xFE0000)}, "#FF0000", defaultColor},
        {"not in the palette", {Color::FromRgb(0x00FF00)}, "#FF0000", defaultColor},
        {"no colour code", {Color(1, 0, 0, 1)}, "red", defaultColor},
        {"empty text", {Color(1, 0, 0, 1)}, "", defaultColor},
        {"all-zero match", {Color::Clear()}, "#00000000", defaultColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto icons = Engine::Object::Create<Source::Data::AirlineIconsData>();
        icons->colors = c.palette;
        icons->defaultColor = defaultColor;
        EXPECT_EQ(icons->GetColorByCode(c.code), c.expected);
    }
}

// The match is exact and case-sensitive. A name that differs only in case, an empty name and no
// name at all end at the default icon.
TEST(AirlineIconsData, IconByNameFallsBackToTheDefaultIcon) {
    auto icons = Engine::Object::Create<Source::Data::AirlineIconsData>();
    icons->icons = {"AirlineIconWing", "AirlineIconGlobe"};
    icons->defaultIcon = "AirlineIconWing";
    EXPECT_EQ(icons->GetIconByName("AirlineIconGlobe"), "AirlineIconGlobe");
    EXPECT_EQ(icons->GetIconByName("airlineiconglobe"), "AirlineIconWing");
    EXPECT_EQ(icons->GetIconByName(""), "AirlineIconWing");
    EXPECT_EQ(icons->GetIconByName(std::nullopt), "AirlineIconWing");
    EXPECT_EQ(icons->DefaultIconName(), "AirlineIconWing");
}

TEST(CurrencySprites, AMissingIconIsLoggedOnEveryCall) {
    auto sprites = Engine::Object::Create<Source::Data::CurrencySprites>();
    // Two kinds of miss are set up: Seasonal has no row, and Tokens has a row with an empty name.
    // GetIcon treats them alike.
    sprites->currencySprites = {{CurrencyType::Cash, "IconCash"}, {CurrencyType::Tokens, ""}};
    Tests::LogCapture log;
    EXPECT_EQ(sprites->GetIcon(CurrencyType::Cash), "IconCash");
    EXPECT_EQ(sprites->GetIcon(CurrencyType::Seasonal), "");
    EXPECT_EQ(sprites->GetIcon(CurrencyType::Seasonal), "");
    EXPECT_EQ(sprites->GetIcon(CurrencyType::Tokens), "");
    // The whole list is compared, so the Cash lookup that succeeds must log nothing at this level,
    // and the second Seasonal lookup must log again.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Information),
              (std::vector<std::string>{"There is no Icon Sprite set for Currency Seasonal",
                                        "There is no Icon Sprite set for Currency Seasonal",
                                        "There is no Icon Sprite set for Currency Tokens"}));
}

TEST(AircraftRaritySprites, TheFirstEntryOfARarityWins) {
    auto borders = Engine::Object::Create<Source::Data::AircraftRaritySprites>();
    // Epic stands twice on purpose. The lookup goes by list order, so a later row for the same
    // rarity has no effect.
    borders->raritySprites = {{Source::Data::Rarity::Epic, "BorderEpic"},
                              {Source::Data::Rarity::Epic, "BorderEpicOld"},
                              {Source::Data::Rarity::Common, "BorderCommon"}};
    EXPECT_EQ(borders->GetBorderSprite(Source::Data::Rarity::Epic), "BorderEpic");
    EXPECT_EQ(borders->GetBorderSprite(Source::Data::Rarity::Legendary), "");
}

TEST(RewardTypeMapping, GivesTheSpriteAndTheWidgetOfARewardType) {
    auto mapping = Engine::Object::Create<Source::Data::RewardTypeMapping>();
    // In a row the second value is what GetTemplate returns and the third what GetSprite returns.
    mapping->rewardTypes = {{RewardType::Cash, "RewardWidgetCurrency", "RewardCash"},
                            {RewardType::Crate, "RewardWidgetCrate", "RewardCrate"}};
    EXPECT_EQ(mapping->GetSprite(RewardType::Crate), "RewardCrate");
    EXPECT_EQ(mapping->GetTemplate(RewardType::Cash), "RewardWidgetCurrency");
    EXPECT_EQ(mapping->GetSprite(RewardType::Aircraft), "");
    EXPECT_EQ(mapping->GetTemplate(RewardType::Aircraft), "");
}

TEST(Changelog, ListsTheNewestFirstAndLeavesTheAssetAsAuthored) {
    auto changelog = Engine::Object::Create<Source::Data::Changelog>();
    changelog->logs = {{"0.1", "A"}, {"0.2", "B"}, {"0.3", "C"}};
    auto newestFirst = changelog->ChangeLogs();
    // Stops the test here on a wrong size, since the indexing below would otherwise read past the
    // end.
    ASSERT_EQ(newestFirst.size(), 3u);
    EXPECT_EQ(newestFirst[0].changelist, "C");
    EXPECT_EQ(newestFirst[2].changelist, "A");
    // The getter must reverse a copy. Reversing the stored list would put "C" here and flip the
    // order again on the next call.
    EXPECT_EQ(changelog->logs[0].changelist, "A");
}
