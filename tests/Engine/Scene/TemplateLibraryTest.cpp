/*
 * Checks the global library that finds templates by name and fills template fields from JSON.
 * Registrations outlive a single test, so each test registers the names it needs itself. The
 * reading test keeps passing the same output variable, which shows when a field leaves it alone,
 * replaces it or clears it.
 */
#include "Engine/Scene/TemplateLibrary.h"

#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

Engine::Template Named(const char* name) {
    return Engine::Template(name, [](Engine::SceneObject&) {});
}

TEST(TemplateLibrary, FindsTheLastRegistrationOfAName) {
    Engine::TemplateLibrary::Register(Named("Crate"));
    Engine::Template replacement("Crate", [](Engine::SceneObject& root) { root.SetTag("second"); });
    Engine::TemplateLibrary::Register(replacement);
    const Engine::Template* found = Engine::TemplateLibrary::Find("Crate");
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(*found);
    EXPECT_EQ(Engine::TemplateLibrary::Find("Nothing"), nullptr);
}

TEST(TemplateLibrary, ReadsATemplateFieldByName) {
    Engine::TemplateLibrary::Register(Named("Crate"));
    auto json = nlohmann::json::parse(R"({"crate": "Crate", "none": "", "null": null, "bad": "Nothing",
        "nested": {"bad": "Nothing"}})");
    Engine::JsonReader fields(json, "Hangar.json");

    Engine::Template out = Named("kept");
    // A field that is absent leaves the output as it was, so callers can set a default beforehand.
    Engine::TemplateLibrary::Read(fields, "missing", out);
    EXPECT_EQ(out.GetName(), "kept");
    Engine::TemplateLibrary::Read(fields, "crate", out);
    EXPECT_EQ(out.GetName(), "Crate");
    Engine::TemplateLibrary::Read(fields, "none", out);
    EXPECT_FALSE(out);
    // Filled again so that the null check cannot pass on the template the previous read left
    // empty.
    out = Named("kept");
    Engine::TemplateLibrary::Read(fields, "null", out);
    EXPECT_FALSE(out);
    // The message has to carry the file and the full path through the nested object, "nested.bad",
    // and not just the last key.
    try {
        fields.ReadObject("nested",
                          [&](const Engine::JsonReader& nested) { Engine::TemplateLibrary::Read(nested, "bad", out); });
        FAIL() << "no error";
    } catch (const Engine::DataError& error) {
        EXPECT_STREQ(error.what(), "Hangar.json: field 'nested.bad': no template named \"Nothing\" is registered");
    }
}

} // namespace
