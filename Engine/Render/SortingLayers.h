#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The project's sorting layers, back to front: a renderer on a later layer draws over one on an
/// earlier layer whatever their orders. "Default" always exists. Project settings: set at start-up.
class SortingLayers {
public:
    /// Replaces the list. "Default" is added at the front when missing; repeated names count once.
    static void Define(std::vector<std::string> backToFront);
    /// The draw rank of a layer; an unknown name ranks as "Default" (warned once per name).
    static int Rank(std::string_view name);
    static const std::vector<std::string>& Names();
    /// Back to "Default" alone (tests).
    static void Reset();
};

} // namespace Engine
