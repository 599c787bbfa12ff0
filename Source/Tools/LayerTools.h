#pragma once

#include "Engine/Scene/Layers.h"

#include <string_view>

namespace Source::Tools {

/// The physics layers the flight code tests contacts and casts against. Names are looked up once
/// and kept (an unknown name as -1), so the project's layer names must be set before first use.
/// Main thread only.
class LayerTools {
public:
    LayerTools() = delete;

    /// "Airport" and "ArrivalAirport".
    static Engine::LayerMask AirportLayers();
    /// "Plane" and "Wheels".
    static Engine::LayerMask AircraftLayers();

    /// The layer number of the name, -1 when no layer has it.
    static int LayerForName(std::string_view layerName);
    /// Whether bit (layer AND 31) is set, so -1 tests bit 31.
    static bool HasLayer(Engine::LayerMask mask, int layer);
    static bool HasLayer(Engine::LayerMask mask, std::string_view layerName);
    static bool IsLayer(int layer, std::string_view layerName);
    static bool IsLayer(std::string_view layerName, std::string_view otherLayerName);
    static bool IsLayer(int layer, int otherLayer) { return layer == otherLayer; }

    /// Forgets the kept names and masks, for tests that rename layers.
    static void ResetCacheForTests();
};

} // namespace Source::Tools
