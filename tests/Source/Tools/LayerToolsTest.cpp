/*
 * Checks layer masks and comparisons by number and by name, above all which lookups are
 * remembered. LayerTools keeps its first answer for a name or mask, while SceneObjectExtensions
 * asks the layer table each time. Both the table and the cache are global, so the fixture clears
 * them around every test.
 */
#include "Source/Tools/LayerTools.h"

#include "Engine/Scene/SceneObject.h"
#include "Source/Tools/SceneObjectExtensions.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>

using Engine::LayerMask;
using Engine::Layers;
using Tools = Source::Tools::LayerTools;

namespace {

// The flight scene's layers: Airport 8, ArrivalAirport 9, Plane 10, Wheels 11, Water 4.
class LayerTools : public ::testing::Test {
protected:
    // The cache is cleared along with the names, as it would otherwise answer with numbers from an
    // earlier test.
    void SetUp() override {
        Layers::Reset();
        Tools::ResetCacheForTests();
        Layers::SetName(4, "Water");
        Layers::SetName(8, "Airport");
        Layers::SetName(9, "ArrivalAirport");
        Layers::SetName(10, "Plane");
        Layers::SetName(11, "Wheels");
    }
    void TearDown() override {
        Layers::Reset();
        Tools::ResetCacheForTests();
    }
};

} // namespace

TEST_F(LayerTools, MasksOfTheAirportAndAircraftLayers) {
    EXPECT_EQ(Tools::AirportLayers(), LayerMask((1u << 8) | (1u << 9)));
    EXPECT_EQ(Tools::AircraftLayers(), LayerMask((1u << 10) | (1u << 11)));
    // Layer 8 no longer bears the name Airport, so a mask computed anew would lose that bit.
    Layers::SetName(8, "Renamed"); // kept once computed
    EXPECT_EQ(Tools::AirportLayers(), LayerMask((1u << 8) | (1u << 9)));
}

TEST_F(LayerTools, LayerTestsByNumberAndName) {
    const LayerMask airports = Tools::AirportLayers();
    struct Case {
        const char* what;
        bool actual;
        bool expected;
    };
    // The bit tested is the number's lowest five bits: 40 gives 8, and the -1 of an unknown name
    // gives 31. That is why an unknown name passes on a mask with bit 31 set, and why two unknown
    // names compare equal.
    const Case cases[] = {
        {"airport in mask", Tools::HasLayer(airports, 8), true},
        {"arrival by name", Tools::HasLayer(airports, "ArrivalAirport"), true},
        {"water not in mask", Tools::HasLayer(airports, "Water"), false},
        {"layer 40 wraps to 8", Tools::HasLayer(airports, 40), true},
        {"unknown name tests bit 31, clear", Tools::HasLayer(airports, "Runway"), false},
        {"unknown name tests bit 31, set", Tools::HasLayer(LayerMask(1u << 31), "Runway"), true},
        {"number is the named layer", Tools::IsLayer(11, "Wheels"), true},
        {"number is another layer", Tools::IsLayer(10, "Wheels"), false},
        {"two names, one layer", Tools::IsLayer("Plane", "Plane"), true},
        {"two unknown names match as -1", Tools::IsLayer("Runway", "Taxiway"), true},
        {"two numbers", Tools::IsLayer(4, 4), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.actual, c.expected);
    }
    EXPECT_EQ(Tools::LayerForName("Water"), 4);
    EXPECT_EQ(Tools::LayerForName("Runway"), -1);
}

TEST_F(LayerTools, AnObjectsLayerComparedByNumberAndByANameLookedUpEachTime) {
    Tests::HeadlessEngine engine;
    auto wheels = Engine::SceneObject::Create("Wheels");
    wheels->SetLayer(11);
    using Source::Tools::SceneObjectExtensions;
    EXPECT_TRUE(SceneObjectExtensions::CompareLayer(*wheels, 11));
    EXPECT_FALSE(SceneObjectExtensions::CompareLayer(*wheels, 10));
    EXPECT_TRUE(SceneObjectExtensions::CompareLayer(*wheels, "Wheels"));
    EXPECT_FALSE(SceneObjectExtensions::CompareLayer(*wheels, "Plane"));
    // The name gives -1, which no object on layer 11 can equal.
    EXPECT_FALSE(SceneObjectExtensions::CompareLayer(*wheels, "Runway")) << "an unknown name";
    EXPECT_TRUE(Tools::IsLayer(11, "Wheels")); // LayerTools keeps the name from here on
    // The name Wheels moves to layer 12 while the object stays on 11. The fresh lookup therefore
    // stops matching Wheels and matches Gear, but LayerTools still holds 11 for Wheels.
    Layers::SetName(11, "Gear");
    Layers::SetName(12, "Wheels");
    EXPECT_FALSE(SceneObjectExtensions::CompareLayer(*wheels, "Wheels")) << "the renamed layer, not the kept one";
    EXPECT_TRUE(SceneObjectExtensions::CompareLayer(*wheels, "Gear"));
    EXPECT_TRUE(Tools::IsLayer(11, "Wheels")) << "the cache, for contrast";
}
