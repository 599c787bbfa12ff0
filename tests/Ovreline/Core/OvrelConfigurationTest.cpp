/*
 * Checks how a scene path becomes a scene name and a loaded scene, how the configuration picks the
 * game mode for a scene, and which message each malformed configuration file produces. The first
 * tests build their objects directly in code. The table-driven test writes JSON into a temporary
 * data folder, points the resources there, and reads the configuration back through
 * GetConfiguration, so it covers the reader together with the assets and templates it refers to.
 */
#include "Ovreline/Core/OvrelConfiguration.h"

#include "Engine/Data/DataError.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/LevelReference.h"
#include "tests/Support/CaseName.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

using Ovreline::Core::ActorTemplate;
using Ovreline::Core::GameMode;
using Ovreline::Core::LevelReference;
using Ovreline::Core::OvrelConfiguration;

// The name is empty where the path leaves nothing to call the scene by.
struct NameCase {
    const char* path;
    std::optional<std::string> name;
};

TEST(LevelReference, TheSceneNameIsTheFileNameWithoutTheSceneExtension) {
    // Both kinds of slash end the folder part, and only one trailing ".scene" is removed:
    // "Old.scene.copy.scene" gives "Old.scene.copy". A path without the extension keeps its whole
    // file name.
    const NameCase cases[] = {
        {"Scenes/MainMenu.scene", "MainMenu"},
        {"Assets/Scenes/Flight.scene", "Flight"},
        {"Tutorial.scene", "Tutorial"},
        {"Scenes\\Shooter.scene", "Shooter"},
        {"Scenes/Old.scene.copy.scene", "Old.scene.copy"},
        {"Scenes/Plain", "Plain"},
        {"", std::nullopt},
        {"Scenes/", std::nullopt},
        {"Scenes/.scene", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LevelReference(c.path).SceneName(), c.name);
    }
}

TEST(LevelReference, ConvertsToTheLoadedSceneOfItsName) {
    Engine::SceneManager::Register("Apron", "Scenes/Apron.scene", [](Engine::Scene&) {});
    Tests::HeadlessEngine engine("Apron");
    // The match goes by name alone: the folder "Other" differs from the registered path and the
    // scene is still found. A scene that is not loaded gives an empty reference.
    EXPECT_EQ(LevelReference("Other/Apron.scene").ToScene(), Engine::SceneManager::GetActiveScene());
    EXPECT_FALSE(LevelReference("Scenes/Hangar.scene").ToScene());
    EXPECT_FALSE(LevelReference("").ToScene());
    EXPECT_EQ(LevelReference(*Engine::SceneManager::GetActiveScene()).ScenePath(), "Scenes/Apron.scene");
}

TEST(OvrelConfiguration, TheFirstOverrideOfALoadedSceneWinsOverTheDefault) {
    Engine::SceneManager::Register("Apron", "Scenes/Apron.scene", [](Engine::Scene&) {});
    Tests::HeadlessEngine engine("Apron");
    Engine::Scene& apron = *Engine::SceneManager::GetActiveScene();
    // The builder is empty because these tests never create a game mode; the template's name is
    // enough to tell which one was picked.
    auto mode = [](const char* name) { return ActorTemplate<GameMode>(Engine::Template(name, [](auto&) {})); };
    OvrelConfiguration configuration;

    EXPECT_FALSE(configuration.GetGameModeFor(apron)) << "no override and no default";
    // The first entry is for another scene and must be skipped, and of the two for Apron the
    // earlier one counts.
    configuration.gameModeOverrides = {{LevelReference("Scenes/Hangar.scene"), mode("not loaded")},
                                       {LevelReference("Scenes/Apron.scene"), mode("first")},
                                       {LevelReference("Scenes/Apron.scene"), mode("second")}};
    EXPECT_EQ(configuration.GetGameModeFor(apron).GetName(), "first") << "an override without a default";
    configuration.defaultGameModeTemplate = mode("default");
    EXPECT_EQ(configuration.GetGameModeFor(apron).GetName(), "first");

    // An existing override is changed in place: "replaced" has to win although the "second" entry
    // for the same scene is still in the list.
    configuration.RegisterSceneOverride(apron, mode("replaced"));
    EXPECT_EQ(configuration.GetGameModeFor(apron).GetName(), "replaced");
    configuration.gameModeOverrides.clear();
    // With no entry left for the scene, the same call adds one and takes the path from the scene
    // itself.
    configuration.RegisterSceneOverride(apron, mode("appended"));
    ASSERT_EQ(configuration.gameModeOverrides.size(), 1u);
    EXPECT_EQ(configuration.gameModeOverrides[0].scene.ScenePath(), "Scenes/Apron.scene");
    EXPECT_EQ(configuration.GetGameModeFor(apron).GetName(), "appended");
}

// The message is the part of the error text that must be present; it names the field by its full
// path, with list positions counted from 0.
struct BadConfiguration {
    const char* name;
    const char* json;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; otherwise failures would show the row as raw bytes.
void PrintTo(const BadConfiguration& row, std::ostream* out) {
    *out << row.name;
}

// The assets "Service" and "Ticking" are written by the test below. An error inside such an asset
// names the asset's own field, as in 'worldTick.tickGroup', and not the list entry that led to it.
const BadConfiguration BadConfigurations[] = {
    {"an unknown game mode template", R"({"defaultGameModeTemplate": "Nowhere"})",
     "field 'defaultGameModeTemplate': no template named \"Nowhere\""},
    {"an unknown override template", R"({"gameModeOverrides": [{"scene": "Scenes/A.scene",
        "gameModeOverrideTemplate": "Nowhere"}]})",
     "field 'gameModeOverrides[0].gameModeOverrideTemplate': no template named \"Nowhere\""},
    {"a negative minimum loading time", R"({"defaultMinimumLoadingTime": -2})",
     "field 'defaultMinimumLoadingTime': -2 s is below the least allowed, 0 s"},
    {"a misspelt key", R"({"defaultMinimumLoadingTme": 2})", "field 'defaultMinimumLoadingTme': unknown key"},
    {"a misspelt key in an override", R"({"gameModeOverrides": [{"scene": "Scenes/A.scene", "gameModeTemplate": ""}]})",
     "field 'gameModeOverrides[0].gameModeTemplate': unknown key"},
    {"a subsystem asset that does not exist", R"({"worldSubsystems": ["Missing"]})",
     "field 'worldSubsystems[0]': no data asset named \"Missing\""},
    {"an unknown tick group", R"({"worldSubsystems": ["Ticking"]})", "field 'worldTick.tickGroup': unknown tick group"},
    {"a world that is no world", R"({"defaultWorldTemplate": "Service"})",
     "field 'defaultWorldTemplate': asset \"Service\" is not a Ovreline::Core::World"},
};

class OvrelConfigurationRead : public ::testing::TestWithParam<BadConfiguration> {};

TEST_P(OvrelConfigurationRead, RefusesBadFieldsNamingThem) {
    Tests::TempDir data;
    auto previous = Engine::Resources::GetDataFolder();
    Engine::Resources::SetDataFolder(data.Path());
    // Types must be known by name before GetConfiguration reads the files; the subsystem type is
    // registered separately for the two assets below.
    Ovreline::Core::RegisterFrameworkTypes();
    Engine::Resources::RegisterType<Ovreline::Core::Subsystems::WorldSubsystem>("WorldSubsystem");
    std::ofstream(data / "Service.json") << R"({"type": "WorldSubsystem"})";
    std::ofstream(data / "Ticking.json") << R"({"type": "WorldSubsystem", "worldTick": {"tickGroup": "Sometimes"}})";
    std::ofstream(data / "OvrelGameConfiguration.json") << GetParam().json;
    Tests::HeadlessEngine engine;
    try {
        OvrelConfiguration::GetConfiguration();
        ADD_FAILURE() << "no error";
    } catch (const Engine::DataError& error) {
        // Searches for the message within the text, so the error may carry more around it, and
        // prints the whole text when the part is not found.
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
    Engine::Resources::SetDataFolder(previous);
}

// GoogleTest accepts only letters, digits and underscores in these names, so the prose
// descriptions go through CaseName first.
INSTANTIATE_TEST_SUITE_P(OvrelConfiguration, OvrelConfigurationRead, ::testing::ValuesIn(BadConfigurations),
                         [](const auto& row) { return Tests::CaseName(row.param.name); });

} // namespace
