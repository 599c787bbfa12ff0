/*
 * Feeds lines of text to the debug console and checks three outcomes of each one: the returned
 * flag, the property read back as text, and the number of errors logged. The console is one shared
 * instance, so each case shuts it down and adds a new container, which starts every line from the
 * same values. A refused line must leave the value as it was.
 */
#include "Source/System/DebugConsole.h"

#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using Source::System::DebugConsole;
using Source::System::IOptionContainer;

// Each callback captures this, so the console reads and writes the fields of this very object,
// which has to stay alive while the callbacks are in use.
class Values : public IOptionContainer {
public:
    std::string ContainerName() const override { return "Values"; }
    std::vector<Action> Actions() override {
        return {{"Reset", [this] { cash = 0; }}};
    }
    std::vector<Property> Properties() override {
        return {Property::Int(
                    "Cash", [this] { return cash; }, [this](int value) { cash = value; }),
                Property::Float(
                    "Quality", [this] { return quality; }, [this](float value) { quality = value; }),
                Property::Text(
                    "StartTime", [this] { return start; }, [this](const std::string& value) { start = value; })};
    }

    int cash = 5;
    float quality = 0.5f;
    std::string start = "01/05/2026 00:00";
};

struct Case {
    const char* line;
    bool done;
    const char* property;
    const char* after;
};

// Values arrive as text from scripts: a value the kind cannot take sets nothing and says why.
TEST(DebugConsole, PropertiesTakeOnlyValuesOfTheirKind) {
    const Case cases[] = {
        {"Cash=1200", true, "Cash", "1200"},
        {"Cash=-3", true, "Cash", "-3"},
        {"Cash=12.5", false, "Cash", "5"},
        {"Cash=", false, "Cash", "5"},
        {"Cash=99999999999", false, "Cash", "5"},
        {"Quality=0.75", true, "Quality", "0.75"},
        {"Quality=nan", false, "Quality", "0.5"},
        {"Quality=1e99", false, "Quality", "0.5"},
        {"StartTime=03/01/2026 12:30", true, "StartTime", "03/01/2026 12:30"},
        {"StartTime=", true, "StartTime", ""},
        {"NoSuch=1", false, "Cash", "5"},
        {"Reset", true, "Cash", "0"},
        {"NoSuchAction", false, "Cash", "5"},
    };
    for (const Case& c : cases) {
        Tests::LogCapture logs;
        DebugConsole::Shutdown();
        auto values = std::make_shared<Values>();
        DebugConsole::Instance().AddOptionContainer(values);
        EXPECT_EQ(DebugConsole::Instance().Run(c.line), c.done) << c.line;
        EXPECT_EQ(DebugConsole::Instance().GetProperty(c.property), c.after) << c.line;
        EXPECT_EQ(logs.Count(Engine::LogLevel::Error), c.done ? 0u : 1u) << c.line;
    }
    // An unknown name reads as no value, which differs from the empty text that "StartTime="
    // legitimately leaves behind.
    EXPECT_EQ(DebugConsole::Instance().GetProperty("NoSuch"), std::nullopt);
    DebugConsole::Shutdown();
}

} // namespace
