/*
 * Feeds short marked-up strings to the parser and compares the runs that come back, first by their
 * text alone, then by colour, weight and size. A tag the parser accepts disappears from the text
 * and splits it into runs; one it does not accept stays in the text as written.
 */
#include "Engine/Ui/RichText.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(RichText, ParsesTheSubsetAndLeavesEverythingElseAsWritten) {
    struct Case {
        const char* text;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"<b>VORN v1.1</b>\nFixes", {"VORN v1.1", "\nFixes"}},
        {"a <color=#E5484D>red</color> word", {"a ", "red", " word"}},
        {"<size=150%>big <b>bold</b></size>", {"big ", "bold"}},
        {"<i>italic</i>", {"<i>italic</i>"}},               // not in the subset
        {"<color=red>x</color>", {"<color=red>x</color>"}}, // colours are written in hex
        {"<b>open", {"open"}},                              // an unclosed tag styles to the end
        {"close</b>", {"close</b>"}},                       // a closing tag with no opening one
        {"1 < 2 > 0", {"1 < 2 > 0"}},
        {"<size=-5>x</size>", {"<size=-5>x</size>"}},
        {"<allcaps>Zürich <b>>>></b> Kos</allcaps> ok", {"ZÜRICH ", ">>>", " KOS", " ok"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> texts;
        std::string joined;
        for (const StyledRun& run : RichText::Parse(c.text)) {
            texts.push_back(run.text);
        }
        EXPECT_EQ(texts, c.runs);
    }
    // Styles add up through nesting: the last run has its colour from the outer tag, its size from
    // the middle one and its weight from the inner one.
    auto runs = RichText::Parse("a <color=#E5484D>red <size=50%><b>b</b></size></color>");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].color, Color::FromRgb(0xE5484D));
    EXPECT_FALSE(runs[1].bold);
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[2].color, Color::FromRgb(0xE5484D));
    EXPECT_FLOAT_EQ(runs[2].sizeScale, 0.5f);

    std::string deep;
    for (int i = 0; i < 100; ++i) {
        deep += "<b>";
    }
    // Each tag left over keeps its three characters and the x adds one: were the bound 10, 90 tags
    // would stay and give 3 * 90 + 1 = 271.
    EXPECT_EQ(RichText::Parse(deep + "x").back().text.size(), 3 * (100 - RichText::MaxDepth) + 1)
        << "tags beyond the nesting bound stay text";
}
