#pragma once

#include "Engine/Scene/Component.h"
#include "Ovreline/Ticking/TickManager.h"

#include <memory>

namespace Ovreline::Ticking {

/// Forwards the engine's frame, late-frame and physics-step callbacks to a world's tick manager. The world makes
/// it at boot on "Frame Ticker"; destroying that object ends the world's ticking.
class FrameTicker : public Engine::Component {
public:
    /// The ticker does not keep the manager alive: the world owns it.
    void SetTickManager(const std::shared_ptr<TickManager>& manager) { tickManager = manager; }

    /// Without a manager: logs an error and disables itself.
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;

private:
    std::weak_ptr<TickManager> tickManager;
};

} // namespace Ovreline::Ticking
