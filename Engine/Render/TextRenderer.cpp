/*
 * Estimates the world box of a text and queues the text for drawing, both through the object's
 * world map, so that the box follows the same size and pivot as the drawing.
 */
#include "Engine/Render/TextRenderer.h"

#include "Engine/Render/SpriteRenderer.h"

#include <algorithm>

namespace Engine {

Rect TextRenderer::GetBounds() const {
    size_t longest = 0, line = 0, lines = 1;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            line = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) { // count characters, not UTF-8 bytes
            longest = std::max(longest, ++line);
        }
    }
    // Two lines, the longer of 5 characters, at size 2 give a box 6 wide and 4.8 high.
    Vec2 box{0.6f * size * static_cast<float>(longest), 1.2f * size * static_cast<float>(lines)};
    Vec2 origin = -Vec2::Scale(box, pivot);
    return MappedBounds(WorldMap(), {origin, origin + box});
}

void TextRenderer::Draw(DrawList& list, DrawPlacement at) const {
    at.transform = WorldMap();
    list.Text(at, {text, face, size, color * GetSharedMaterial()->GetColor(), pivot});
}

} // namespace Engine
