#pragma once

#include "Engine/Core/Rect.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/ShelfPacker.h"

#include <vector>

namespace Engine {

/// Targets that many small kept layers share, filled shelf by shelf: drawing them one after another then
/// needs no change of texture, which costs a CPU rasteriser more than the pixels. The textures belong to the
/// device that made them.
class LayerPages {
public:
    static constexpr int PagePixels = 1024;

    /// Room for a picture of `width` x `height`: the page's index and its place (pixels, rows down), or -1
    /// when it is too large to share, the device refused pages or every page is full.
    int Place(RenderDevice& device, int width, int height, Rect& area);
    TextureId Texture(int page) const { return pages[static_cast<size_t>(page)].texture; }
    /// Gives back what `Place` handed out: a page left empty lets its texture go, else the room is cleared.
    void Free(RenderDevice& device, int page, const Rect& area);
    /// `area`'s texture coordinates on its page.
    static Rect Uv(const Rect& area) { return {area.min / PagePixels, area.max / PagePixels}; }
    /// The device draws into whole targets only: no layer is placed on a page from now on.
    void Refuse() { refused = true; }
    /// Forgets every page without letting its texture go (the device that made them is gone).
    void Forget();

private:
    struct Page {
        TextureId texture;
        ShelfPacker packer;
    };
    std::vector<Page> pages;
    bool refused = false;
};

} // namespace Engine
