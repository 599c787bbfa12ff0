/*
 * Reads aircraft tuning from JSON text and checks both the values that arrive and the messages for
 * what is refused. Each document is one fixed set of limits plus a tail that varies. Errors come
 * back as text, so an empty string means that the read succeeded.
 */
#include "Source/Data/AircraftTemplateData.h"

#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonReader.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>

using Source::Data::AircraftTemplateData;

namespace {

// These are bare members without the outer braces, which Read adds. Any extra text must therefore
// begin with its own comma.
const char* Limits = R"("maximumAirSpeed": 50, "overSpeedAirSpeed": 54, "criticalAirSpeed": 60,
    "maxVerticalSpeed": 7, "criticalVerticalSpeed": 10, "maximumAltitude": 300,
    "optimalLandingVelocity": 1, "criticalLandingVelocity": 3, "fuelCapacity": 190)";

std::string Read(const std::string& extra, AircraftTemplateData& out) {
    // Doubled braces print as single ones. An extra such as "fuelCapacity": 0 repeats a key of the
    // limits, and its case relies on the later value winning.
    const auto json = nlohmann::json::parse(fmt::format("{{{}{}}}", Limits, extra));
    try {
        out.Read(Engine::JsonReader(json, "Tuning.json"));
    } catch (const Engine::DataError& error) {
        return error.what();
    }
    return {};
}

// The stage count is left out because each user appends its own, 3 or 0, before closing the group.
const char* Flaps = R"("minStageLift": 0, "maxStageLift": 10, "minDrag": 0, "flapMovementSpeed": 1,
    "upliftCurve": [[0, 0], [1, 1]], "dragCurve": [[0, 0], [1, 1]], "stressSpeed": 30)";

} // namespace

TEST(AircraftTemplateData, ReadsCurvesAsKeysWithSmoothOrGivenTangents) {
    AircraftTemplateData tuning;
    ASSERT_EQ(Read(R"(, "flaps": {)" + std::string(Flaps) + R"(, "flapStages": 3},
        "controls": {"yokeResponse": [[-1, -1, 0, 0], [0, 0, 2, 2], [1, 1, 0, 0]]})",
                   tuning),
              "");
    EXPECT_EQ(tuning.flaps.flapStages, 3);
    EXPECT_FLOAT_EQ(tuning.flaps.upliftCurve.Evaluate(0.25f), 0.25f) << "two smooth keys make a line";
    EXPECT_FLOAT_EQ(tuning.controls.yokeResponse.Evaluate(1), 1);
    // A key of four numbers brings its own tangents, so the middle key [0, 0, 2, 2] must keep 2.
    EXPECT_EQ(tuning.controls.yokeResponse.Keys()[1].outTangent, 2);
    EXPECT_EQ(tuning.wings.maxLift, 7500) << "absent groups keep their defaults";
}

TEST(AircraftTemplateData, RefusesWhatTheFlightCannotWorkWith) {
    // Each message is a fragment to be found in the error text. 1e300 is finite as a double but
    // beyond the range of a float, and is refused with the same words as 0.
    const std::pair<std::string, const char*> cases[] = {
        {R"(, "flaps": {)" + std::string(Flaps) + R"(, "flapStages": 0})", "'flaps.flapStages': must be at least 1"},
        {R"(, "fuelCapacity": 0)", "'fuelCapacity': a tank must hold more than 0 litres"},
        {R"(, "controls": {"yokeResponse": [[0, 0], [0, 1]]})", "key times must rise"},
        {R"(, "controls": {"yokeResponse": [[0, 0, 1]]})", "expected a key [time, value]"},
        {R"(, "body": {"mass": -5})", "'body.mass': must be above 0"},
        {R"(, "landingApproachDistance": 49.9)", "'landingApproachDistance': an approach of at least 50 m"},
        {R"(, "effects": {"engineKind": "Jet", "maxReference": 0})", "'effects.maxReference': an air speed of 1"},
        {R"(, "effects": {"engineKind": "Jet", "maxReference": 1e300})", "'effects.maxReference': an air speed of 1"},
        {R"(, "effects": {"engineKind": "Rocket"})", "unknown value \"Rocket\""},
        {R"(, "effects": {"maxReference": 30})", "'effects.engineKind': names the engine"},
        {R"(, "lights": {"navigation": [0, 1], "strobe": [0, 1], "beacon": [0, 1]})", "landing"},
    };
    for (const auto& [extra, message] : cases) {
        SCOPED_TRACE(extra);
        AircraftTemplateData tuning;
        // The streamed Read runs only if the expectation fails, and repeats the read to show the
        // whole message.
        EXPECT_NE(Read(extra, tuning).find(message), std::string::npos) << Read(extra, tuning);
    }
}
