/*
 * Keeps the layer names in one process-wide table and looks them up in both directions; GetMask
 * folds the name lookups into a bit set. An unknown name passes through as -1, which LayerMask::Of
 * turns into an empty mask, so the OR adds no bit.
 */
#include "Engine/Scene/Layers.h"

#include "Engine/Core/EngineError.h"

#include <fmt/format.h>

namespace Engine {

namespace {

std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names{"Default"};
    return names;
}

} // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold an empty string, so without this check "" would match the first of them.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < Count; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < Count ? Names()[static_cast<std::size_t>(layer)] : std::string();
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) {
        throw EngineError(fmt::format("layer {} is outside 0..31; cannot name it '{}'", layer, name));
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void Layers::Reset() {
    Names() = {"Default"};
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (auto name : names) {
        mask = mask | Of(Layers::NameToLayer(name));
    }
    return mask;
}

} // namespace Engine
