#pragma once

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/Component.h"

#include <string>

namespace Source {

/// Picks a tree's drawing by name from the trees' atlas when the tree starts, so one tree template serves every
/// kind of tree.
class SpriteAtlasTrees : public Engine::Component {
public:
    // Set by the tile templates in Content/Templates/TerrainTiles.cpp. No atlas means the game's shared drawings.
    const Engine::VectorSpriteRegistry* spriteAtlasTrees = nullptr;
    std::string treeName;

    void OnStarted() override;
};

} // namespace Source
