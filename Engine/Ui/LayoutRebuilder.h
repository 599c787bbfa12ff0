#pragma once

#include <cstdint>

namespace Engine {

class RectTransform;

/// Lays a part of the UI out at once: size fitters and layout groups at `root` and below, parents before
/// children, twice over so that sizes that follow from other sizes (wrapped text in a fitted list) settle.
class LayoutRebuilder {
public:
    /// True when its last pass moved nothing: laying out again would change nothing until the UI changes.
    static bool RebuildImmediate(RectTransform& root);
    /// The same for a part of the UI that was laid out for good at UI revision `since` (0: never): only what
    /// changed after it is laid out again.
    static bool RebuildChanged(RectTransform& root, std::uint64_t since);
};

} // namespace Engine
