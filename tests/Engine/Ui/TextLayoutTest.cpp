/*
 * Checks text widths and line heights, and the placing of parsed runs in a box. Expected positions
 * are mostly computed from the same metrics, so few numbers depend on the exact shapes of a font.
 * Positions start at the top left of the box, and y falls below zero further down.
 */
#include "Engine/Ui/TextLayout.h"

#include "Engine/Ui/TextMetrics.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Joins runs into lines by their top edge. A run starts a new line when its y differs from the one
// before, so this suits text of one size; a bigger run on the same line has another top.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    // Tops are 0 or below, so 1 makes the first run open a line; without that, back() would be
    // called on an empty vector.
    float y = 1;
    for (const PlacedRun& run : layout.runs) {
        if (run.topLeft.y != y) {
            lines.emplace_back();
            y = run.topLeft.y;
        }
        lines.back() += run.text;
    }
    return lines;
}

} // namespace

TEST(TextMetrics, MeasuresWithTheFacesOwnWidths) {
    EXPECT_LT(TextMetrics::Width(FontFace::Sans, 32, "iiii"), TextMetrics::Width(FontFace::Sans, 32, "WWWW"));
    EXPECT_LT(TextMetrics::Width(FontFace::Sans, 32, "SKY"), TextMetrics::Width(FontFace::SansBold, 32, "SKY"));
    EXPECT_FLOAT_EQ(TextMetrics::Width(FontFace::SansMono, 20, "il"), TextMetrics::Width(FontFace::SansMono, 20, "WW"));
    EXPECT_FLOAT_EQ(TextMetrics::Width(FontFace::Sans, 64, "AV") * 0.5f, TextMetrics::Width(FontFace::Sans, 32, "AV"));
    EXPECT_LT(TextMetrics::Width(FontFace::Sans, 32, "AV"),
              TextMetrics::Width(FontFace::Sans, 32, "A") + TextMetrics::Width(FontFace::Sans, 32, "V"))
        << "kerned";
    EXPECT_GT(TextMetrics::Width(FontFace::Sans, 32, "\xE2\x82\xAC\xE4\xB8\xAD\xff"), 0)
        << "euro, a missing glyph, a bad byte";
    EXPECT_NEAR(TextMetrics::LineHeight(FontFace::Sans, 100), 116.4f, 0.1f);
}

TEST(TextLayout, WrapsAtSpacesBreaksLongWordsAndAligns) {
    TextStyle style;
    style.size = 20;
    // The 1 added to this width keeps rounding from pushing the second word down, yet is too
    // little for TODAY to fit.
    float width = TextMetrics::Width(FontFace::Sans, 20, "MILES TRAVELED");
    auto layout = TextLayout::Build(RichText::Parse("MILES TRAVELED TODAY\nON TIME"), style, {width + 1, 0});
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"MILES TRAVELED", "TODAY", "ON TIME"}));
    EXPECT_EQ(layout.lineCount, 3);
    EXPECT_NEAR(layout.size.y, 3 * TextMetrics::LineHeight(FontFace::Sans, 20), 1e-3f);

    auto narrow = TextLayout::Build(RichText::Parse("ABCDEFGHIJ"), style,
                                    {TextMetrics::Width(FontFace::Sans, 20, "ABCD") + 1, 0});
    EXPECT_EQ(Lines(narrow), (std::vector<std::string>{"ABCD", "EFGH", "IJ"}));

    style.wrap = false;
    style.alignment = Alignment::BottomRight;
    auto right = TextLayout::Build(RichText::Parse("<b>12</b> ft"), style, {200, 100});
    ASSERT_EQ(right.runs.size(), 2u);
    EXPECT_EQ(right.runs[0].face, FontFace::SansBold);
    EXPECT_NEAR(right.runs[1].topLeft.x + right.runs[1].width, 200, 1e-3f) << "the line ends at the right";
    EXPECT_NEAR(right.runs[0].topLeft.x + right.runs[0].width, right.runs[1].topLeft.x, 1e-3f);
    // A line about 23.3 high at the bottom of a box of 100 has its top at about -76.7.
    EXPECT_NEAR(right.runs[0].topLeft.y, -(100 - TextMetrics::LineHeight(FontFace::Sans, 20)), 1e-3f);
}

TEST(TextLayout, RunsOfOtherSizesShareTheBaseline) {
    TextStyle style;
    style.size = 20;
    // A box of width 0 does not wrap: the height checked below is that of a single line.
    auto layout = TextLayout::Build(RichText::Parse("x<size=200%>Y</size>"), style, {0, 0});
    ASSERT_EQ(layout.runs.size(), 2u);
    float baselineSmall = layout.runs[0].topLeft.y - TextMetrics::Ascent(FontFace::Sans, 20);
    float baselineBig = layout.runs[1].topLeft.y - TextMetrics::Ascent(FontFace::Sans, 40);
    EXPECT_NEAR(baselineSmall, baselineBig, 1e-3f);
    EXPECT_NEAR(layout.size.y, TextMetrics::LineHeight(FontFace::Sans, 40), 1e-3f);
}
