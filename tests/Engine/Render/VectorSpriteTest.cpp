/*
 * Checks that sprite data written as JSON becomes typed shapes with their paint and bounds, and
 * that malformed data is refused with a message pointing at the fault. The parsing tests call
 * FromJson directly on literals, where a fault arrives as an exception. The registry test goes
 * through files in a temporary directory instead, where the same kind of fault turns into a false
 * result and a logged error. The Kite sample serves both paths, so changing its shapes affects the
 * expected counts and bounds in both.
 */
#include "Engine/Render/VectorSprite.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Engine;
using nlohmann::json;

namespace {

// Holds one shape of each kind, in an order the tests rely on by index. It is a single sprite
// object, so the registry test has to wrap it in a "sprites" list before loading it as a file.
const char* const Kite = R"({
  "name": "Kite",
  "shapes": [
    {"polygon": [[0, 2], [1, 0, 0.2], [0, -2], [-1, 0]], "fill": "#FFC83D"},
    {"line": [[0, -2], [0.5, -3], [0, -4]], "width": 0.2, "fill": "#1B2430"},
    {"circle": [0, 0, 0.3], "fill": {"from": [0, 0.3], "to": [0, -0.3], "colors": ["#FFFFFF", "#E5484D80"]},
     "slot": "accent"},
    {"rect": [-0.5, 2, 0.5, 2.5], "radius": 0.1, "fill": "#2E7DF6"},
    {"ellipse": [3, 0, 0.5, 1], "fill": "#2EBD59"}
  ]})";

} // namespace

TEST(VectorSprite, ReadsEveryShapeKindWithItsPaint) {
    VectorSprite kite = VectorSprite::FromJson(json::parse(Kite), "Kite.json");
    EXPECT_EQ(kite.Name(), "Kite");
    ASSERT_EQ(kite.Shapes().size(), 5u);
    // std::get throws when the variant holds another alternative, so these lookups also check
    // which geometry type each kind of shape was turned into.
    const auto& body = std::get<FillShape>(kite.Shapes()[0].geometry);
    EXPECT_EQ(body.outline[1].cornerRadius, 0.2f);
    EXPECT_EQ(body.paint.color, Color::FromRgb(0xFFC83D));
    const auto& tail = std::get<StrokeShape>(kite.Shapes()[1].geometry);
    EXPECT_FALSE(tail.closed);
    EXPECT_EQ(tail.width, 0.2f);
    const auto& eye = std::get<EllipseShape>(kite.Shapes()[2].geometry);
    EXPECT_TRUE(eye.paint.gradient);
    // The last two hex digits of "#E5484D80" are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(eye.paint.endColor.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(kite.Shapes()[2].slot, "accent");
    // A rectangle has no type of its own here: it becomes a filled outline with one point per
    // corner, even with a radius given.
    EXPECT_EQ(std::get<FillShape>(kite.Shapes()[3].geometry).outline.size(), 4u);
    // Bounds hold every shape, the tail by half its width.
    EXPECT_FLOAT_EQ(kite.Bounds().min.x, -1);
    // The ellipse sets the right edge: centre 3 plus horizontal radius 0.5 gives 3.5.
    EXPECT_FLOAT_EQ(kite.Bounds().max.x, 3.5f);
    // The tail's lowest point is at -4, and half of its 0.2 width takes the bound to -4.1.
    EXPECT_FLOAT_EQ(kite.Bounds().min.y, -4.1f);
    // The top edge comes from the rectangle's max y of 2.5, which lies above the body's highest
    // corner at 2.
    EXPECT_FLOAT_EQ(kite.Bounds().max.y, 2.5f);
}

TEST(VectorSprite, MalformedDataNamesTheSpriteShapeAndFault) {
    struct Case {
        const char* data;
        const char* message;
    };
    // The messages are fragments, so a limit such as "a list of 1 to" can change its upper number
    // without touching the table. The first case spells out the source name as well, and because
    // its data has no name to quote, the sprite shows as '?'.
    const Case cases[] = {
        {R"([])", "Sky.json: sprite '?': a sprite is an object"},
        {R"({"shapes": []})", "'name' is missing"},
        {R"({"name": "A", "shapes": []})", "sprite 'A': 'shapes' is a list of 1 to"},
        {R"({"name": "A", "shapes": [], "colour": 1})", "unknown key 'colour'"},
        {R"({"name": "A", "shapes": [{"polygon": [[0, 0], [1, 1]], "fill": "#FFFFFF"}]})", "shape 0: needs 3 to"},
        {R"({"name": "A", "shapes": [{"circle": [0, 0, 1], "fill": "#FFF"}]})", "colours are written"},
        {R"({"name": "A", "shapes": [{"circle": [0, 0, -1], "fill": "#FFFFFF"}]})", "radius must be positive"},
        {R"({"name": "A", "shapes": [{"circle": [0, 0, 1]}]})", "'fill' is missing"},
        {R"({"name": "A", "shapes": [{"circle": [0, 0, 1], "rect": [0, 0, 1, 1], "fill": "#FFFFFF"}]})", "has both"},
        {R"({"name": "A", "shapes": [{"rect": [0, 0, 1, 1], "fill": "#FFFFFF"}, {"line": [[0, 0], [1, 1]], "fill": "#FFFFFF"}]})",
         "shape 1: a line needs a positive 'width'"},
        {R"({"name": "A", "shapes": [{"polygon": [[0, 0], [1, 1], [0, "x"]], "fill": "#FFFFFF"}]})",
         "y must be a number"},
        {R"({"name": "A", "shapes": [{"polygon": [[0, 0], [1, 1], [0, 1e300]], "fill": "#FFFFFF"}]})",
         "y is out of range"},
        {R"({"name": "A", "shapes": [{"rect": [2, 0, 1, 1], "fill": "#FFFFFF"}]})", "max lies below min"},
        {R"({"name": "A", "shapes": [{"rect": [0, 0, 1, 1], "fill": {"from": [0, 0], "to": [1, 1], "colors": ["#FFFFFF"]}}]})",
         "exactly two 'colors'"},
        {R"({"name": "A", "shapes": [{"circle": [0, 0, 1], "fill": "#FFFFFF", "slot": ""}]})", "'slot' is a non-empty"},
    };
    for (const Case& c : cases) {
        // Adds the failing JSON text to a failure's output, as the cases share the same assertion
        // lines.
        SCOPED_TRACE(c.data);
        try {
            // A slip in a case's own JSON syntax does not pass for an expected fault: nlohmann's
            // parse error is not a std::runtime_error, so it escapes the catch below and fails the
            // test.
            VectorSprite::FromJson(json::parse(c.data), "Sky.json");
            // Reached only if FromJson returned normally. The failure is non-fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(VectorSpriteRegistry, LoadsAFileOrNothingOfIt) {
    Tests::TempDir dir;
    Tests::LogCapture log;
    auto write = [&](const char* name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the returned path is opened for loading.
        std::ofstream(dir / name) << text;
        return dir / name;
    };
    VectorSpriteRegistry sprites;
    EXPECT_TRUE(sprites.LoadFile(write("good.json", std::string(R"({"sprites": [)") + Kite + "]}")));
    EXPECT_TRUE(sprites.Find("Kite"));

    // The first sprite is well formed and the second is not, so a loader that added sprites while
    // still reading would leave "Lost" behind.
    const std::string half =
        std::string(R"({"sprites": [{"name": "Lost", "shapes": [{"circle": [0, 0, 1], "fill": "#FFFFFF"}]}, )") +
        R"({"name": "Broken", "shapes": [{"circle": [0, 0]}]}]})";
    EXPECT_FALSE(sprites.LoadFile(write("half.json", half)));
    EXPECT_FALSE(sprites.Find("Lost")) << "a file with a fault adds nothing";
    EXPECT_FALSE(sprites.LoadFile(write("cut.json", R"({"sprites": [)")));
    EXPECT_FALSE(sprites.LoadFile(dir / "missing.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "half.json: sprite 'Broken', shape 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cut.json: not JSON"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.json: cannot be opened"));
    // Three failed loads later, Kite from the good file is still the sole entry.
    EXPECT_EQ(sprites.Size(), 1u);

    // A sprite in use survives being replaced by one of the same name.
    auto held = sprites.Find("Kite");
    // Adding under a name already taken succeeds and replaces the entry. The new Kite has no
    // shapes, which tells it apart from the held one with five.
    EXPECT_TRUE(sprites.Add(VectorSprite("Kite", {})));
    EXPECT_EQ(held->Shapes().size(), 5u);
    EXPECT_TRUE(sprites.Find("Kite")->Shapes().empty());
}
