// Any text offered as a behaviour-tree file either loads into a tree that ticks without crashing or is refused
// with the data error that names the file.
#include "Engine/Core/EngineError.h"
#include "Ovreline/Bt/BehaviourTree.h"
#include "Ovreline/Core/Exceptions/GameException.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json graph = nlohmann::json::parse(data, data + size, nullptr, false);
    if (graph.is_discarded() || !graph.is_object()) {
        return 0;
    }
    auto tree = Engine::Object::Create<Ovreline::Bt::BehaviourTree>();
    try {
        tree->Load(graph, "Fuzz.json");
    } catch (const Engine::EngineError&) {
        return 0;
    }
    try {
        tree->Begin();
        for (int frame = 0; frame < 16; ++frame) {
            tree->Tick();
        }
        tree->Terminate();
    } catch (const Ovreline::Core::Exceptions::GameException&) {
        // A value node wired as a task, a test that ends in no result: refused at run time as designed.
    } catch (const Engine::EngineError&) {
        // Scopes that need the running engine's resources.
    }
    return 0;
}
