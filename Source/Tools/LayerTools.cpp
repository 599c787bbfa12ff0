/*
 * Answers layer questions by number, by name or by mask, with all lookups going through one
 * function-local cache. Masks are built on first request and names are added as they are asked
 * for, so repeated tests don't query the engine again.
 */
#include "Source/Tools/LayerTools.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace Source::Tools {

namespace {

// Looks names up by view, so a per-frame contact test allocates nothing.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

struct Cache {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> layerNameCache;
    std::optional<Engine::LayerMask> airportLayers;
    std::optional<Engine::LayerMask> aircraftLayers;
};

Cache& Kept() {
    static Cache cache;
    return cache;
}

// The names count only while the slot is empty; a filled slot returns its mask whatever names are
// passed, so each pair of names needs its own slot.
Engine::LayerMask MaskOf(std::optional<Engine::LayerMask>& kept, std::string_view first, std::string_view second) {
    if (!kept) {
        kept = Engine::LayerMask::GetMask(first, second);
    }
    return *kept;
}

} // namespace

Engine::LayerMask LayerTools::AirportLayers() {
    return MaskOf(Kept().airportLayers, "Airport", "ArrivalAirport");
}

Engine::LayerMask LayerTools::AircraftLayers() {
    return MaskOf(Kept().aircraftLayers, "Plane", "Wheels");
}

int LayerTools::LayerForName(std::string_view layerName) {
    auto& names = Kept().layerNameCache;
    if (auto found = names.find(layerName); found != names.end()) {
        return found->second;
    }
    int layer = Engine::Layers::NameToLayer(layerName);
    names.emplace(std::string(layerName), layer);
    return layer;
}

bool LayerTools::HasLayer(Engine::LayerMask mask, int layer) {
    // The AND keeps the shift within 0 to 31, as a shift by 32 or more would be undefined. Mask
    // bits 0b100 with layer 2 give true.
    return ((mask.bits >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
}

bool LayerTools::HasLayer(Engine::LayerMask mask, std::string_view layerName) {
    return HasLayer(mask, LayerForName(layerName));
}

bool LayerTools::IsLayer(int layer, std::string_view layerName) {
    return layer == LayerForName(layerName);
}

// Names are compared by number, so two unknown names, both -1, count as equal.
bool LayerTools::IsLayer(std::string_view layerName, std::string_view otherLayerName) {
    return LayerForName(layerName) == LayerForName(otherLayerName);
}

void LayerTools::ResetCacheForTests() {
    Kept() = Cache();
}

} // namespace Source::Tools
