/*
 * Maps layer names to draw ranks by their position in one shared list, found by linear search.
 * Define and Reset replace the whole state, remembered warnings included, so an unknown name can
 * warn again afterwards.
 */
#include "Engine/Render/SortingLayers.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <set>

namespace Engine {

namespace {

struct State {
    std::vector<std::string> names{"Default"};
    std::set<std::string, std::less<>> warned;
};

State& Current() {
    static State state;
    return state;
}

} // namespace

void SortingLayers::Define(std::vector<std::string> backToFront) {
    std::vector<std::string> names;
    for (std::string& name : backToFront) {
        // The first place of a repeated name counts: {"Sky", "Default", "Sky"} gives Sky rank 0
        // and Default rank 1.
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        names.insert(names.begin(), "Default");
    }
    Current() = State{std::move(names), {}};
}

int SortingLayers::Rank(std::string_view name) {
    State& state = Current();
    auto it = std::find(state.names.begin(), state.names.end(), name);
    if (it == state.names.end()) {
        if (state.warned.insert(std::string(name)).second) {
            Log::Warning(fmt::format("no sorting layer is named \"{}\"; drawing it on \"Default\"", name));
        }
        // This search cannot fail, since the initial state and Define both guarantee the entry.
        it = std::find(state.names.begin(), state.names.end(), "Default");
    }
    return static_cast<int>(it - state.names.begin());
}

const std::vector<std::string>& SortingLayers::Names() {
    return Current().names;
}

void SortingLayers::Reset() {
    Current() = State{};
}

} // namespace Engine
