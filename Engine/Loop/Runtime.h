#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

class FrameLoop;
class Object;

/// State that a folder keeps for one running engine (the scene manager's scenes, the loaded data assets).
class IRuntimeState {
public:
    virtual ~IRuntimeState() = default;
    /// As the engine ends, before any state is released: destroy what it holds, with the callbacks.
    virtual void End() {}
};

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
    /// The state of type T that its owner keeps for this engine: made on first use; ended and released with the
    /// engine, the latest made first.
    template <class T>
    T& StateOf() {
        for (auto& [type, state] : states) {
            if (type == std::type_index(typeid(T))) {
                return static_cast<T&>(*state);
            }
        }
        states.emplace_back(std::type_index(typeid(T)), std::make_unique<T>());
        return static_cast<T&>(*states.back().second);
    }
    /// Tells engines apart, also one made where an ended one lived (1 for the first).
    std::uint64_t Serial() const { return serial; }

    /// Carries out the destructions asked for this frame (callbacks may ask for more, carried out in the same
    /// pass), then releases the memory of everything destroyed. The frame loop calls it at the end of a frame.
    void FinishDestruction();
    /// Keeps `object` until the end of the frame, so Refs to it still reach it until then.
    void ReleaseAtFrameEnd(std::shared_ptr<Object> object);

private:
    friend void Destroy(Object& object);

    std::unique_ptr<FrameLoop> loop; // first: outlives everything below
    std::vector<std::pair<std::type_index, std::unique_ptr<IRuntimeState>>> states;
    std::vector<std::shared_ptr<Object>> destroyQueue;
    std::vector<std::shared_ptr<Object>> released;  // destroyed objects whose memory goes at the end of the frame
    std::vector<std::shared_ptr<Object>> releasing; // those being let go
    std::uint64_t serial = 0;
};

} // namespace Engine
