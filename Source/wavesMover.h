#pragma once

#include "Engine/Render/Material.h"
#include "Engine/Scene/Component.h"

#include <memory>

namespace Source {

/// Swings the sea's wave pattern to and fro: the water material is shared by every sea drawing, so one mover per
/// scene moves all the waves together (a mover per sea tile would swing them that many times as fast).
class wavesMover : public Engine::Component {
public:
    // Set by the sea tiles in Content/Templates/TerrainTiles.cpp: the sea's shared material; its "_Offset" x is the
    // swing.
    std::shared_ptr<Engine::Material> waterTemplate;
    bool moveUp = false;
    bool moveDown = false;

    void OnStarted() override;
    void OnFrame() override;
};

} // namespace Source
