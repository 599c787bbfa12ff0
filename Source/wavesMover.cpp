/*
 * Eases the water material's x offset up and down between two turning points, the direction flags
 * carrying over from frame to frame.
 */
#include "Source/wavesMover.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/SpriteRenderer.h"

#include <algorithm>

namespace Source {

void wavesMover::OnStarted() {
    moveUp = true;
}

void wavesMover::OnFrame() {
    if (!waterTemplate) {
        return;
    }
    static const int offsetId = Engine::Material::PropertyToId(Engine::SpriteRenderer::OffsetProperty);
    const float dt = Engine::Time::Delta();
    Engine::Vec4 offset = waterTemplate->GetVector(offsetId);
    if (moveUp) {
        offset.x += (0.19f - offset.x) * std::clamp(dt, 0.0f, 1.0f);
    } else if (moveDown) {
        offset.x += (0.05f - offset.x) * std::clamp(dt * 1.2f, 0.0f, 1.0f);
    }
    // The easing aims at 0.19 and 0.05, beyond these limits, because it slows near its aim and
    // might not reach a limit set there.
    if (offset.x >= 0.18f) {
        moveUp = false;
        moveDown = true;
    } else if (offset.x <= 0.06f) {
        moveUp = true;
        moveDown = false;
    }
    waterTemplate->SetVector(offsetId, offset);
}

} // namespace Source
