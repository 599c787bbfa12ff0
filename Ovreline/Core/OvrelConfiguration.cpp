/*
 * Fills the configuration from JSON through a static table of fields and answers what a world
 * should start with. Templates and scene paths have no plain field entry, so their rows go through
 * small helpers that read into a local value and assign it back. Lookup and registration of game
 * mode overrides share FindRow, which compares loaded scenes rather than path text. A row can
 * therefore match only while its scene is loaded.
 */
#include "Ovreline/Core/OvrelConfiguration.h"

#include "Engine/Data/AuthoredFields.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/World.h"

#include <string>

namespace Ovreline::Core {

namespace {

void ReadGameModeTemplate(const Engine::JsonReader& fields, std::string_view key, ActorTemplate<GameMode>& out) {
    // The reader gets the current template as its starting value, and what it leaves there is
    // wrapped again as a typed template.
    Engine::Template source = out.GetTemplate();
    Engine::TemplateLibrary::Read(fields, key, source);
    out = ActorTemplate<GameMode>(std::move(source));
}

void ReadLevel(const Engine::JsonReader& fields, std::string_view key, LevelReference& out) {
    // LevelReference exposes its path only through accessors, so the read works on a copy seeded
    // with the current path.
    std::string path = out.ScenePath();
    fields.Read(key, path);
    out.SetScenePath(std::move(path));
}

const Engine::AuthoredFields<MapGameModeOverrides>& OverrideFields() {
    using Row = MapGameModeOverrides;
    // Built once, on the first call. Fields() makes that call while building its own table, so
    // this one is complete before it is handed over.
    static const Engine::AuthoredFields<Row> fields{
        Engine::CustomField<Row>("scene", [](const Engine::JsonReader& reader, std::string_view key,
                                             Row& row) { ReadLevel(reader, key, row.scene); }),
        Engine::CustomField<Row>("gameModeOverrideTemplate",
                                 [](const Engine::JsonReader& reader, std::string_view key, Row& row) {
                                     ReadGameModeTemplate(reader, key, row.gameModeOverrideTemplate);
                                 }),
    };
    return fields;
}

// Templated on the container so that the const lookup gets a const row and RegisterSceneOverride
// gets one it can change. The first match wins.
template <class Rows>
auto* FindRow(Rows& rows, const Engine::Scene& scene) {
    for (auto& row : rows) {
        // ToScene searches by file name alone, so the folder in a row's path plays no part in the
        // match. The address comparison then requires the very scene object passed in, and rows
        // whose scene is not loaded are passed over.
        if (auto loaded = row.scene.ToScene(); loaded && loaded.Get() == &scene) {
            return &row;
        }
    }
    // The cast gives this return the same pointer type as the one above, which the deduced return
    // type requires. front() is not evaluated inside decltype, so an empty list is fine.
    return static_cast<decltype(&rows.front())>(nullptr);
}

} // namespace

OvrelConfiguration::OvrelConfiguration() = default;
// Memberwise: the copy has its own override rows but shares the game instance, world and subsystem
// assets with the original.
OvrelConfiguration::OvrelConfiguration(const OvrelConfiguration& other) = default;
OvrelConfiguration::~OvrelConfiguration() = default;

const Engine::AuthoredFields<OvrelConfiguration>& OvrelConfiguration::Fields() {
    using Config = OvrelConfiguration;
    static const Engine::AuthoredFields<Config> fields{
        Engine::Field("autoBootstrapWorld", &Config::autoBootstrapWorld),
        Engine::CustomField<Config>("defaultGameModeTemplate",
                                    [](const Engine::JsonReader& reader, std::string_view key, Config& config) {
                                        ReadGameModeTemplate(reader, key, config.defaultGameModeTemplate);
                                    }),
        Engine::Field("defaultGameInstanceTemplate", &Config::defaultGameInstanceTemplate),
        Engine::Field("defaultWorldTemplate", &Config::defaultWorldTemplate),
        Engine::CustomField<Config>("startupScene",
                                    [](const Engine::JsonReader& reader, std::string_view key, Config& config) {
                                        ReadLevel(reader, key, config.startupScene);
                                    }),
        Engine::CustomField<Config>("loadingScene",
                                    [](const Engine::JsonReader& reader, std::string_view key, Config& config) {
                                        ReadLevel(reader, key, config.loadingScene);
                                    }),
        Engine::Field("defaultMinimumLoadingTime", &Config::defaultMinimumLoadingTime, {.unit = "s", .min = 0}),
        Engine::ObjectsField("gameModeOverrides", &Config::gameModeOverrides, OverrideFields()),
        Engine::Field("worldSubsystems", &Config::worldSubsystems),
    };
    return fields;
}

void OvrelConfiguration::Read(const Engine::JsonReader& fields) {
    Engine::DataAsset::Read(fields);
    Fields().Read(fields, *this);
}

std::shared_ptr<OvrelConfiguration> OvrelConfiguration::GetConfiguration() {
    return Engine::Resources::Load<OvrelConfiguration>(ResourceName);
}

std::shared_ptr<GameInstance> OvrelConfiguration::GameInstanceType() const {
    // An authored asset is returned itself, not a copy, so changes to it reach the configuration's
    // own object. Without one, each call creates another instance.
    return defaultGameInstanceTemplate != nullptr ? defaultGameInstanceTemplate
                                                  : Engine::Object::Create<GameInstance>();
}

std::shared_ptr<World> OvrelConfiguration::WorldType() const {
    return defaultWorldTemplate != nullptr ? defaultWorldTemplate : Engine::Object::Create<World>();
}

ActorTemplate<GameMode> OvrelConfiguration::GetGameModeFor(const Engine::Scene& scene) const {
    const MapGameModeOverrides* row = FindRow(gameModeOverrides, scene);
    // A matching row wins even when its template is missing. The default is not tried then, and
    // BootWorld falls back to its bare game mode.
    return row != nullptr ? row->gameModeOverrideTemplate : defaultGameModeTemplate;
}

void OvrelConfiguration::RegisterSceneOverride(const Engine::Scene& scene, ActorTemplate<GameMode> gameModeTemplate) {
    if (MapGameModeOverrides* row = FindRow(gameModeOverrides, scene)) {
        row->gameModeOverrideTemplate = std::move(gameModeTemplate);
        return;
    }
    // Appending may reallocate the list, so a row pointer obtained from FindRow must not be kept
    // across this call.
    gameModeOverrides.push_back({LevelReference(scene), std::move(gameModeTemplate)});
}

} // namespace Ovreline::Core
