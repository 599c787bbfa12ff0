/*
 * Reads a table from scene names to data contexts, plus one global context, from a JSON asset that
 * Instance loads by its resource name. Scene lookups scan the entries in file order and share the
 * stored context instead of copying it.
 */
#include "Ovreline/Bt/Data/DataContextRegistry.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/Resources.h"

namespace Ovreline::Bt::Data {

void DataContextRegistry::Read(const Engine::JsonReader& fields) {
    DataAsset::Read(fields);
    fields.ReadAsset("globalDataContext", globalDataContext);
    fields.ReadObjects("sceneData", [this](const Engine::JsonReader& entry, std::size_t) {
        SceneToDataMap map;
        entry.Require("sceneName", map.sceneName);
        entry.ReadAsset("data", map.data);
        sceneData.push_back(std::move(map));
    });
}

std::shared_ptr<DataContextRegistry> DataContextRegistry::Instance() {
    return Engine::Resources::Load<DataContextRegistry>(ResourceName);
}

std::shared_ptr<DataContext> DataContextRegistry::GetSceneDataContext(std::string_view sceneName) const {
    // With duplicate scene names the earliest entry wins.
    for (const auto& entry : sceneData) {
        if (entry.sceneName == sceneName) {
            return entry.data;
        }
    }
    // Only an unlisted scene is logged; callers must handle the null.
    Engine::Log::Error("No Data Context for scene " + std::string(sceneName));
    return nullptr;
}

} // namespace Ovreline::Bt::Data
