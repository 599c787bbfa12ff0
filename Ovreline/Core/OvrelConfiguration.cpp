#include "Ovreline/Core/OvrelConfiguration.h"

#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/GameInstance.h"
#include "Ovreline/Core/World.h"

#include <string>

namespace Ovreline::Core {

namespace {

void ReadGameModeTemplate(const Engine::JsonReader& fields, std::string_view key, ActorTemplate<GameMode>& out) {
    Engine::Template source = out.GetTemplate();
    Engine::TemplateLibrary::Read(fields, key, source);
    out = ActorTemplate<GameMode>(std::move(source));
}

void ReadLevel(const Engine::JsonReader& fields, std::string_view key, LevelReference& out) {
    std::string path = out.ScenePath();
    fields.Read(key, path);
    out.SetScenePath(std::move(path));
}

template <class Rows>
auto* FindRow(Rows& rows, const Engine::Scene& scene) {
    for (auto& row : rows) {
        if (auto loaded = row.scene.ToScene(); loaded && loaded.Get() == &scene) {
            return &row;
        }
    }
    return static_cast<decltype(&rows.front())>(nullptr);
}

} // namespace

OvrelConfiguration::OvrelConfiguration() = default;
OvrelConfiguration::OvrelConfiguration(const OvrelConfiguration& other) = default;
OvrelConfiguration::~OvrelConfiguration() = default;

void OvrelConfiguration::Read(const Engine::JsonReader& fields) {
    Engine::DataAsset::Read(fields);
    fields.Read("autoBootstrapWorld", autoBootstrapWorld);
    ReadGameModeTemplate(fields, "defaultGameModeTemplate", defaultGameModeTemplate);
    fields.ReadAsset("defaultGameInstanceTemplate", defaultGameInstanceTemplate);
    fields.ReadAsset("defaultWorldTemplate", defaultWorldTemplate);
    ReadLevel(fields, "startupScene", startupScene);
    ReadLevel(fields, "loadingScene", loadingScene);
    fields.Read("defaultMinimumLoadingTime", defaultMinimumLoadingTime);
    if (!(defaultMinimumLoadingTime >= 0)) {
        fields.Fail("defaultMinimumLoadingTime", "must be seconds, 0 or more");
    }
    if (fields.Has("gameModeOverrides")) {
        gameModeOverrides.clear();
        fields.ReadObjects("gameModeOverrides", [this](const Engine::JsonReader& row, std::size_t) {
            MapGameModeOverrides entry;
            ReadLevel(row, "scene", entry.scene);
            ReadGameModeTemplate(row, "gameModeOverrideTemplate", entry.gameModeOverrideTemplate);
            gameModeOverrides.push_back(std::move(entry));
        });
    }
    fields.ReadAssets("worldSubsystems", worldSubsystems);
}

std::shared_ptr<OvrelConfiguration> OvrelConfiguration::GetConfiguration() {
    return Engine::Resources::Load<OvrelConfiguration>(ResourceName);
}

std::shared_ptr<GameInstance> OvrelConfiguration::GameInstanceType() const {
    return defaultGameInstanceTemplate != nullptr ? defaultGameInstanceTemplate
                                                  : Engine::Object::Create<GameInstance>();
}

std::shared_ptr<World> OvrelConfiguration::WorldType() const {
    return defaultWorldTemplate != nullptr ? defaultWorldTemplate : Engine::Object::Create<World>();
}

ActorTemplate<GameMode> OvrelConfiguration::GetGameModeFor(const Engine::Scene& scene) const {
    const MapGameModeOverrides* row = FindRow(gameModeOverrides, scene);
    return row != nullptr ? row->gameModeOverrideTemplate : defaultGameModeTemplate;
}

void OvrelConfiguration::RegisterSceneOverride(const Engine::Scene& scene, ActorTemplate<GameMode> gameModeTemplate) {
    if (MapGameModeOverrides* row = FindRow(gameModeOverrides, scene)) {
        row->gameModeOverrideTemplate = std::move(gameModeTemplate);
        return;
    }
    gameModeOverrides.push_back({LevelReference(scene), std::move(gameModeTemplate)});
}

} // namespace Ovreline::Core
