/*
 * Checks the face of a needle dial: the labels and markers it builds from templates, the rounding
 * of its numbers, and the bands shown as partly filled images. The fixture sets up a dial whose
 * label root receives the generated pieces as children. Tests set the dial's fields, call one
 * layout method, then pick pieces out by name or component and compare texts, positions and
 * rotations. Angles are in degrees, counted anticlockwise from the right, and positions are
 * relative to the centre of the root.
 */
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Aircrafts/Instruments/GaugeLabel.h"
#include "Source/Aircrafts/Instruments/SingleNeedleInstrument.h"
#include "tests/Support/HeadlessEngine.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec2;
using Source::Aircrafts::Instruments::GaugeLabel;
using Source::Aircrafts::Instruments::SingleNeedleInstrument;

namespace {

// Has an empty frame step, as the tests call the layout methods themselves.
class Dial : public SingleNeedleInstrument {
public:
    void OnFrame() override {}
};

Engine::Template Piece(const char* name, bool withLabel) {
    // The flag is captured by value because the builder can run long after this function has
    // returned.
    return Engine::Template(name, [withLabel](SceneObject& root) {
        auto rect = root.AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta({40, 20});
        if (withLabel) {
            auto label = root.AddComponent<Engine::Label>();
            root.AddComponent<GaugeLabel>()->label = label;
        }
    });
}

// A dial face of radius 100 over 0..400, its numbers shown in hundreds, running clockwise from 180° to 0°.
class DialFace : public ::testing::Test {
protected:
    DialFace() {
        auto object = SceneObject::Create("Dial");
        object->AddComponent<Ovreline::Core::Actor>();
        dial = object->AddComponent<Dial>();
        auto root = SceneObject::Create("LabelRoot", object);
        dial->labelRoot = root->AddComponent<Engine::RectTransform>();
        // The radius is half of this size, which is where the 100 in the position checks comes
        // from.
        dial->labelRoot->SetSizeDelta({200, 200});
        dial->numberLabelTemplate = Piece("Label", true);
        dial->gaugeMarkerLongTemplate = Piece("Long", false);
        dial->gaugeMarkerShortTemplate = Piece("Short", false);
        // A start above the end makes the dial run clockwise: each of the four steps turns 45
        // degrees, so 100 stands at 135 and 200 at 90.
        dial->zeroGaugeRotation = 180;
        dial->maxGaugeRotation = 0;
        dial->labelNumberSteps = 4;
        dial->valueDivisor = 100;
    }

    std::vector<std::string> Labels() const {
        std::vector<std::string> texts;
        for (const auto& child : dial->labelRoot->GetSceneObject().GetChildren()) {
            // Markers are children of the same root, so labels are told apart by this component.
            if (auto label = child->GetComponent<GaugeLabel>()) {
                texts.push_back(label->label->GetText());
            }
        }
        return texts;
    }
    // Relies on generated objects keeping the name of their template, and returns them in child
    // order.
    std::vector<Ref<SceneObject>> Pieces(const std::string& name) const {
        std::vector<Ref<SceneObject>> found;
        for (const auto& child : dial->labelRoot->GetSceneObject().GetChildren()) {
            if (child->GetName() == name) {
                found.emplace_back(*child);
            }
        }
        return found;
    }

    Tests::HeadlessEngine engine;
    Ref<Dial> dial;
};

} // namespace

TEST_F(DialFace, LabelsSkipHiddenEndsAndOddPositionsWhileLongMarkersStandAtEveryPosition) {
    struct Case {
        bool hideEnds;
        bool evenOnly;
        std::vector<std::string> labels;
    };
    // Four steps give positions 0 to 4. Hiding the ends drops 0 and 4, even only drops 1 and 3,
    // and both together leave just 2.
    for (const Case& c : {Case{false, false, {"0", "1", "2", "3", "4"}}, Case{true, false, {"1", "2", "3"}},
                          Case{false, true, {"0", "2", "4"}}, Case{true, true, {"2"}}}) {
        SCOPED_TRACE(::testing::Message() << "hide " << c.hideEnds << " even " << c.evenOnly);
        // Walks a copy of the child list, because destroying a child changes the list it is in.
        // Clearing lets each case count only its own pieces.
        for (const auto& child : std::vector(dial->labelRoot->GetSceneObject().GetChildren())) {
            Engine::DestroyImmediate(*child);
        }
        dial->hideFirstAndLastLabels = c.hideEnds;
        dial->numberLabelsOnlyOnEvenMarkers = c.evenOnly;
        dial->GenerateLabels(0, 400);
        EXPECT_EQ(Labels(), c.labels);
        EXPECT_EQ(Pieces("Long").size(), 5u);
    }
    // The label at 2 of 4 stands at the top, on the rim: no margin is set.
    auto top = Pieces("Label")[0];
    // The last case left one label, for the value 200: 180 - 200 / 400 * 180 = 90 degrees, hence x
    // 0 and y 100.
    EXPECT_NEAR(top->GetLocalPosition().x, 0, 1e-3f);
    EXPECT_NEAR(top->GetLocalPosition().y, 100, 1e-3f);
}

TEST_F(DialFace, EachIntervalGetsItsShortMarkersTheLastOnTheNextLongMarkerAndNoneAfterTheEnd) {
    // Three markers between labels split each 45 degree interval into four steps of 11.25, and the
    // fourth step ends on the next long marker.
    dial->markersBetweenLabels = 3;
    dial->markerDistanceFromEdge = 10;
    dial->PlaceMarkers(0, 400);
    const auto longs = Pieces("Long");
    const auto shorts = Pieces("Short");
    ASSERT_EQ(longs.size(), 5u);
    ASSERT_EQ(shorts.size(), 16u) << "four per interval, four intervals";
    for (std::size_t interval = 0; interval < 4; ++interval) {
        SCOPED_TRACE(interval);
        // Index 3 of each group of four is the interval's last short marker: shorts[3] must meet
        // longs[1], and shorts[15] must meet longs[4].
        const Vec2 fourth = shorts[interval * 4 + 3]->GetLocalPosition();
        const Vec2 next = longs[interval + 1]->GetLocalPosition();
        EXPECT_NEAR(fourth.x, next.x, 1e-3f);
        EXPECT_NEAR(fourth.y, next.y, 1e-3f);
    }
    // Radial: each marker turned half a turn past its own angle, 90 in from the edge.
    EXPECT_NEAR(longs[2]->GetLocalPosition().y, 90, 1e-3f);
    // The middle marker stands at 90, so half a turn further is 270. The remainder folds whole
    // turns away, so a rotation reported as -90 passes as well.
    EXPECT_NEAR(std::remainder(longs[2]->GetLocalRotation() - 270, 360.0f), 0, 1e-3f);
}

TEST_F(DialFace, LabelNumbersRoundHalvesToEvenAndToTheRoundingValueWhenAsked) {
    struct Case {
        float value;
        bool round;
        int shown;
    };
    // 1250 / 100 = 12.5: 12 alone (ties go even), 10 in fives (2.5 goes to 2); 1350: 14 and 15.
    for (const Case& c : {Case{1250, false, 12}, Case{1250, true, 10}, Case{1350, false, 14}, Case{1350, true, 15},
                          Case{-1250, false, -12}}) {
        SCOPED_TRACE(c.value);
        // No rounding value is set here or in the fixture, so the fives are the dial's default:
        // 13.5 / 5 = 2.7 goes to 3, which shows 15.
        dial->roundNumberLabels = c.round;
        EXPECT_EQ(dial->LabelNumber(c.value), c.shown);
    }
}

TEST_F(DialFace, BandsStartAtTheirValueAndFillTheirShareOfTheSweepSnappedToMarkersWhenAsked) {
    auto band = SceneObject::Create("Band", Ref<SceneObject>(dial->GetSceneObject()));
    auto image = band->AddComponent<Engine::Image>();
    // Starts hidden, so the active check proves that GaugeBandFill itself shows the band.
    band->SetActive(false);
    // This is the fill of a band over the whole scale. From 100 to 250 the share is 150 / 400,
    // giving 0.1875, and the start lies at 180 - 45 = 135 degrees.
    dial->maxLinerFill = 0.5f;
    dial->GaugeBandFill(image, 100, 250, 400);
    EXPECT_TRUE(band->IsActiveSelf());
    EXPECT_NEAR(band->GetLocalRotation(), 135, 1e-3f);
    EXPECT_NEAR(image->GetFillAmount(), 0.5f * 150 / 400, 1e-5f);
    // Markers stand 100 apart. The start 130 goes back to 100, while the end 250, exactly halfway,
    // goes to 300 and not to the even marker at 200, so the fill is 0.25.
    dial->snapBandsToClosestMarkers = true;
    dial->GaugeBandFill(image, 130, 250, 400); // from the marker at 100 to the one at 300
    EXPECT_NEAR(band->GetLocalRotation(), 135, 1e-3f);
    EXPECT_NEAR(image->GetFillAmount(), 0.5f * 2 / 4, 1e-5f);
    dial->GaugeBandFill({}, 0, 400, 400); // no image: nothing
    // A scale of 0 (a limit left out of an aircraft's data): beyond it at the end, otherwise at zero, never NaN.
    EXPECT_EQ(SingleNeedleInstrument::DialAngle(5, 0, 180, 0), 0);
    EXPECT_EQ(SingleNeedleInstrument::DialAngle(0, 0, 180, 0), 180);
    EXPECT_EQ(SingleNeedleInstrument::DialAngle(-5, 0, 180, 0), 180);
}
