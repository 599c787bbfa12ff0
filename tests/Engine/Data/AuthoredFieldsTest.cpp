/*
 * Checks that a table of field declarations can fill a struct from JSON and report mistakes by
 * file and field path. ReadTuning parses the text, lets the Tuning table read it, which uses the
 * Leg table for each entry of legs, and then rejects the keys nobody declared. The first test
 * covers values and defaults, the second one the messages of the DataError thrown for bad input.
 */
#include "Engine/Data/AuthoredFields.h"

#include "Engine/Data/DataError.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Leg {
    float distance = 0;
    std::string name;
};

struct Tuning {
    // The initial values serve as the defaults: a key that is absent and not required leaves its
    // member as it is.
    float repairSeconds = 5;
    std::int32_t seats = 0;
    std::vector<Leg> legs;
    std::string label = "unset";
};

const Engine::AuthoredFields<Leg>& LegFields() {
    // Built on the first call and kept until the program ends, so the reference returned here
    // stays valid for the Tuning table that uses it.
    static const Engine::AuthoredFields<Leg> fields{
        Engine::Field("distance", &Leg::distance, {.required = true, .unit = "m", .min = 0}),
        Engine::Field("name", &Leg::name),
    };
    return fields;
}

const Engine::AuthoredFields<Tuning>& TuningFields() {
    static const Engine::AuthoredFields<Tuning> fields{
        Engine::Field("repairSeconds", &Tuning::repairSeconds, {.unit = "s", .min = 0, .max = 3600}),
        Engine::Field("seats", &Tuning::seats, {.required = true}),
        Engine::ObjectsField("legs", &Tuning::legs, LegFields()),
        Engine::CustomField<Tuning>("label",
                                    [](const Engine::JsonReader& reader, std::string_view key, Tuning& tuning) {
                                        // A custom field decides for itself what an absent key
                                        // means; here the label stays "unset" and gets no "!".
                                        if (reader.Has(key)) {
                                            reader.Read(key, tuning.label);
                                            tuning.label += "!";
                                        }
                                    }),
    };
    return fields;
}

// Errors in the content come out as DataError; the Tuning is returned only when the whole text was
// accepted.
Tuning ReadTuning(const char* text) {
    const nlohmann::json json = nlohmann::json::parse(text);
    Engine::JsonReader reader(json, "Tuning.json");
    Tuning tuning;
    TuningFields().Read(reader, tuning);
    // Must come after Read: the reader is made from the JSON and a name alone, so it learns which
    // keys are known only as the fields ask for them. Called earlier, it could not tell "seats"
    // from a typing mistake.
    reader.RejectUnknownKeys();
    return tuning;
}

} // namespace

TEST(AuthoredFields, ReadsDeclaredFieldsAndKeepsDefaultsOfAbsentOnes) {
    const Tuning tuning = ReadTuning(R"({"seats": 4, "legs": [{"distance": 120.5, "name": "out"}], "label": "x"})");
    EXPECT_EQ(tuning.seats, 4);
    EXPECT_FLOAT_EQ(tuning.repairSeconds, 5);
    ASSERT_EQ(tuning.legs.size(), 1u);
    EXPECT_FLOAT_EQ(tuning.legs[0].distance, 120.5f);
    EXPECT_EQ(tuning.legs[0].name, "out");
    // The added "!" proves that the custom reader ran and not a plain field.
    EXPECT_EQ(tuning.label, "x!");
}

TEST(AuthoredFields, RefusesWhatTheDeclarationsDoNotAllowNamingFileAndField) {
    struct Case {
        const char* what;
        const char* json;
        const char* message;
    };
    // Rows that are not about seats still supply it, so that its absence cannot be the error
    // reported. In the nested cases the path carries the index, counted from 0: the second leg is
    // legs[1].
    const Case cases[] = {
        {"a misspelt key", R"({"seats": 1, "repairSecond": 3})", "Tuning.json: field 'repairSecond': unknown key"},
        {"a misspelt nested key", R"({"seats": 1, "legs": [{"distance": 1}, {"distance": 2, "nmae": "b"}]})",
         "Tuning.json: field 'legs[1].nmae': unknown key"},
        {"a missing required key", R"({"repairSeconds": 3})", "Tuning.json: field 'seats': missing"},
        {"a missing nested required key", R"({"seats": 1, "legs": [{"name": "a"}]})",
         "Tuning.json: field 'legs[0].distance': missing"},
        {"below the least bound", R"({"seats": 1, "repairSeconds": -1})",
         "field 'repairSeconds': -1 s is below the least allowed, 0 s"},
        {"above the most bound", R"({"seats": 1, "repairSeconds": 4000})",
         "field 'repairSeconds': 4000 s is above the most allowed, 3600 s"},
        {"a wrong kind", R"({"seats": "four"})", "field 'seats': expected a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReadTuning(c.json);
            ADD_FAILURE() << "no error";
        } catch (const Engine::DataError& error) {
            // The message is searched for the text, not compared with it, so a row may leave out
            // the file name at the front.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}
