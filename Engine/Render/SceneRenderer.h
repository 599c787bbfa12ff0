#pragma once

#include "Engine/Core/Vec2.h"
#include "Engine/Render/DrawList.h"

namespace Engine {

/// Draws the loaded scenes through the main camera. Each frame, before drawing and also when
/// headless, Update runs the main camera's director and checks which renderers the camera sees
/// (calling OnBecameShown / OnBecameHidden); Draw then sets the frame's camera, background and
/// light tint and adds the seen renderers by sorting layer and order.
class SceneRenderer {
public:
    void Update(Vec2 screenSize);
    void Draw(DrawList& list) const;
};

} // namespace Engine
