#pragma once

#include <cstdint>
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
    /// Tells engines apart, also one made where an ended one lived (1 for the first).
    std::uint64_t Serial() const { return serial; }

private:
    std::unique_ptr<RuntimeState> state;
    std::uint64_t serial = 0;
};

} // namespace Engine
