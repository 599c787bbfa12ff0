#pragma once

#include "Engine/Render/DrawList.h"

namespace Engine {

/// Something that adds to each frame's drawing besides the scene's renderers (the UI canvases).
/// Sources draw after the scene, in the order added; main thread only.
class IDrawSource {
public:
    virtual ~IDrawSource() = default;
    virtual void Draw(DrawList& list) = 0;
};

} // namespace Engine
