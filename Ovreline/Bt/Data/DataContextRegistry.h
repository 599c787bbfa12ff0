#pragma once

#include "Engine/Data/DataAsset.h"
#include "Ovreline/Bt/Data/DataContext.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ovreline::Bt::Data {

struct SceneToDataMap {
    std::string sceneName;
    std::shared_ptr<DataContext> data;
};

/// Which data context serves the whole game and which serves each scene; read from
/// `Content/Data/Data/DataContextRegistry.json`.
class DataContextRegistry : public Engine::DataAsset {
public:
    static constexpr std::string_view ResourceName = "Data/DataContextRegistry";

    void Read(const Engine::JsonReader& fields) override;

    /// The registry resource, loaded at every call; none (with the loader's warning) when it is missing.
    static std::shared_ptr<DataContextRegistry> Instance();

    std::shared_ptr<DataContext> GetGlobalContext() const { return globalDataContext; }
    /// The first entry for that scene; none, with an error logged, when the scene has none.
    std::shared_ptr<DataContext> GetSceneDataContext(std::string_view sceneName) const;

    std::shared_ptr<DataContext> globalDataContext;
    std::vector<SceneToDataMap> sceneData;
};

} // namespace Ovreline::Bt::Data
