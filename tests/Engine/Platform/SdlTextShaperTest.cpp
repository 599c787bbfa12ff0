#include "Engine/Platform/Sdl/SdlTextShaper.h"

#include "Engine/Ui/TextMetrics.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>

using namespace Engine;

namespace {

constexpr const char* DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// The shaper over fonts opened here, each once, all closed at the end.
class Shaper : public ::testing::Test {
protected:
    void SetUp() override {
        if (TTF_Init() != 0 || !std::filesystem::exists(DejaVu) || SdlTextShaper::Fallbacks(FontFace::Sans).empty()) {
            GTEST_SKIP() << "no font library or fonts (scripts/install-deps.sh)";
        }
        primary = open(DejaVu, 32);
    }
    void TearDown() override {
        for (auto& [key, font] : opened) {
            if (font != nullptr) {
                TTF_CloseFont(font);
            }
        }
        TTF_Quit();
    }
    std::vector<SdlTextShaper::Run> Runs(const std::u32string& line) {
        return shaper.Runs(primary, FontFace::Sans, 32, line);
    }

    std::map<std::pair<std::string, int>, TTF_Font*> opened;
    SdlTextShaper::OpenFont open = [this](const std::filesystem::path& file, int size) {
        auto [at, added] = opened.try_emplace({file.string(), size}, nullptr);
        if (added) {
            at->second = TTF_OpenFont(file.c_str(), size);
        }
        return at->second;
    };
    SdlTextShaper shaper{open};
    TTF_Font* primary = nullptr;
};

} // namespace

TEST_F(Shaper, RunsReadInTheOrderOfTheirScriptsWhateverTheFirstLetter) {
    // Latin first: the line reads left to right, the Arabic word as one right-to-left run after it.
    auto runs = Runs(U"Sky \u0633\u0645\u0627\u0621");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].utf8, "Sky ");
    EXPECT_FALSE(runs[0].rightToLeft);
    EXPECT_TRUE(runs[1].rightToLeft);
    EXPECT_STREQ(runs[1].script, "Arab");

    // Arabic first: a right-to-left line, so the Latin word shows at its left end, the Arabic one at the right.
    runs = Runs(U"\u0633\u0645\u0627\u0621 Air");
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs.front().utf8, "Air");
    EXPECT_FALSE(runs.front().rightToLeft);
    EXPECT_TRUE(runs.back().rightToLeft);
    EXPECT_EQ(runs.back().utf8.substr(0, 2), "\u0633");

    runs = Runs(U"\u05E9\u05DC\u05D5\u05DD");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].rightToLeft);
    EXPECT_STREQ(runs[0].script, "Hebr");
}

TEST_F(Shaper, EmojiComeFromAFontThatHasThemAndEverythingDrawsAsWideAsItMeasures) {
    for (char32_t emoji : {U'\U0001F6EB', U'\U0001F600'}) {
        auto runs = Runs(std::u32string(U"Go ") + emoji);
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_NE(runs[1].font, primary) << "an emoji asks the emoji font first";
        EXPECT_NE(TTF_GlyphIsProvided32(runs[1].font, static_cast<Uint32>(emoji)), 0);
    }
    for (const char* text :
         {"Blue Gull Air", "\xD8\xB3\xD9\x85\xD8\xA7\xD8\xA1 Air", "Go \xF0\x9F\x9B\xAB", "two\nlines"}) {
        SCOPED_TRACE(text);
        SDL_Surface* drawn = shaper.Render(primary, FontFace::Sans, 32, text);
        ASSERT_NE(drawn, nullptr);
        const Vec2 measured = shaper.Measure(primary, FontFace::Sans, 32, text);
        EXPECT_NEAR(drawn->w, measured.x, 1);
        EXPECT_GT(drawn->h, 0);
        SDL_FreeSurface(drawn);
    }
    EXPECT_EQ(shaper.Render(primary, FontFace::Sans, 32, ""), nullptr);
}

// Layout measures without a window: its tables of the fallback fonts must give about the width the window draws,
// or a right-to-left name or an emoji overflows its field. Arabic shaping does more than join letters: a few per cent.
TEST_F(Shaper, TheLayoutsWidthsOfOtherScriptsAndEmojiAreThoseTheWindowDraws) {
    const struct {
        const char* text;
        float tolerance;
    } rows[] = {{"Blue Gull Air", 0.02f},
                {"\xD8\xB3\xD9\x85\xD8\xA7\xD8\xA1 \xD8\xA7\xD9\x84\xD8\xAE\xD9\x84\xD9\x8A\xD8\xAC", 0.06f},
                {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D Air", 0.02f},
                {"Go \xF0\x9F\x9B\xAB \xF0\x9F\x98\x80", 0.03f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const float drawn = shaper.Measure(primary, FontFace::Sans, 32, row.text).x;
        ASSERT_GT(drawn, 0);
        EXPECT_NEAR(TextMetrics::Width(FontFace::Sans, 32, row.text), drawn, row.tolerance * drawn);
    }
}
