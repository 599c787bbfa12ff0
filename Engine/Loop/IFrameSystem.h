#pragma once

namespace Engine {

/// A system the frame loop drives besides scene-object callbacks: the platform (input, window,
/// rendering), physics, audio. Registered with the loop in the order its phase should run them.
/// Every hook runs on the main thread; the defaults do nothing.
class IFrameSystem {
public:
    virtual ~IFrameSystem() = default;
    /// Frame step 1: read window events or the scripted input source. Returns false to ask the loop to quit.
    virtual bool PollInput() { return true; }
    /// Frame step 2, once per fixed step, after the physics-step callbacks: step the simulation by
    /// `fixedDeltaSeconds` and deliver its callbacks.
    virtual void FixedStep(float fixedDeltaSeconds) { (void)fixedDeltaSeconds; }
    /// Frame step 5, first, also when headless: move what shows the world (the camera director), so that the
    /// late-frame callbacks that pin things to the screen see this frame's view, not the last one's.
    virtual void BeforeLateFrame() {}
    /// Frame step 6, first, also when headless: what game code reads back from the view (the camera
    /// director's blend, renderers coming into view or leaving it).
    virtual void BeforeRender() {}
    /// Frame step 6: draw the frame (skipped when headless).
    virtual void Render() {}
    /// Frame step 7, after deferred destruction.
    virtual void EndFrame() {}
};

} // namespace Engine
