#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Render/DrawList.h"

#include <vector>

namespace Engine {

class Renderer;

/// Draws the loaded scenes through the main camera. Each frame, also when headless, MoveCamera runs the main
/// camera's director before the late-frame callbacks, and Update checks before drawing which renderers the camera
/// sees (calling OnBecameShown / OnBecameHidden); Draw then sets the frame's camera, background and light tint and
/// adds the seen renderers by sorting layer and order, then each other active camera's view into its viewport.
class SceneRenderer {
public:
    void MoveCamera();
    void Update(Vec2 screenSize);
    void Draw(DrawList& list) const;

private:
    std::vector<Ref<Renderer>> visibilityChanges;
};

} // namespace Engine
