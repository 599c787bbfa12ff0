#pragma once

#include <memory>

namespace Engine {

class FrameLoop;
struct RuntimeState;

/// One running engine: the frame loop, the loaded scenes and their objects, the loaded data assets and the
/// clocks. Exactly one exists at a time (the app's, or a HeadlessDriver's); making it resets the clocks.
/// Its end destroys every scene object (destruction callbacks run) and releases everything.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Throws EngineError when no engine runs.
    static Runtime& Current();
    static Runtime* TryCurrent();

    FrameLoop& Loop();
    /// Engine-internal state.
    RuntimeState& State() { return *state; }

private:
    std::unique_ptr<RuntimeState> state;
};

} // namespace Engine
