#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Data/CityData.h"

#include <memory>
#include <vector>

namespace Source::Environment {

/// One parallax layer of the terrain background: its object rises and sinks, its drawings scroll by their own
/// material copies' "_Offset". A city layer is a skyline, shown only for the city size it belongs to.
class TerrainLayer {
public:
    // Set by the "TerrainBackground" template in Content/Templates/TerrainBackground.cpp.
    Engine::Ref<Engine::SceneObject> layerTransform;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> renderers;
    float maxScrollSpeed = 1;               ///< the air speed is divided by it for the scroll speed
    float aboveWaterVanishingSpeed = 0.07f; ///< how fast it sinks while hidden
    bool isCityLayer = false;
    Data::CitySize citySize = Data::CitySize::Small;

    std::vector<std::shared_ptr<Engine::Material>> MaterialInstance;
    float DefaultYPosition = 0;
    float ScrollSpeedX = 0;
    float ScrollSpeedY = 0;
    float MoveX = 0;
    float MoveY = 0;

    const Engine::Ref<Engine::SceneObject>& Transform() const { return layerTransform; }

    /// Gives every renderer its own material copy and remembers the layer's resting height.
    void Prepare();
    /// Shows every drawing, but a skyline only for its own city size.
    void UpdateCity(Data::CitySize size);
};

} // namespace Source::Environment
