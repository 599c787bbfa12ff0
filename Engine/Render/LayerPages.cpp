#include "Engine/Render/LayerPages.h"

#include <algorithm>

namespace Engine {

namespace {

// Kept layers this small share pages, a gap apart (so filtering never reaches a neighbour).
constexpr int PageLayerPixels = 256;
constexpr int PageGapPixels = 2;
constexpr size_t MaxPages = 4;

} // namespace

int LayerPages::Place(RenderDevice& device, int width, int height, Rect& area) {
    if (refused || width > PageLayerPixels || height > PageLayerPixels) {
        return -1;
    }
    auto take = [&](size_t page, const PackedArea& spot) {
        area = {{static_cast<float>(spot.x), static_cast<float>(spot.y)},
                {static_cast<float>(spot.x + spot.width), static_cast<float>(spot.y + spot.height)}};
        return static_cast<int>(page);
    };
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i].texture) {
            continue;
        }
        if (auto spot = pages[i].packer.Place(width, height)) {
            return take(i, *spot);
        }
    }
    auto unused = std::find_if(pages.begin(), pages.end(), [](const Page& page) { return !page.texture; });
    if (unused == pages.end() && pages.size() >= MaxPages) {
        return -1; // a layer of its own then: pages a long-lived layer each holds on to stay few
    }
    if (unused == pages.end()) {
        unused = pages.insert(pages.end(), {{}, ShelfPacker(PagePixels, PageGapPixels)});
    }
    *unused = {device.CreateTarget(PagePixels, PagePixels), ShelfPacker(PagePixels, PageGapPixels)};
    std::optional<PackedArea> spot = unused->texture ? unused->packer.Place(width, height) : std::nullopt;
    return spot ? take(static_cast<size_t>(unused - pages.begin()), *spot) : -1;
}

void LayerPages::Free(RenderDevice& device, int index, const Rect& area) {
    Page& page = pages[static_cast<size_t>(index)];
    page.packer.Free({static_cast<int>(area.min.x), static_cast<int>(area.min.y), static_cast<int>(area.Size().x),
                      static_cast<int>(area.Size().y)});
    if (page.packer.Empty()) {
        device.ReleaseTexture(page.texture);
        page = {{}, ShelfPacker(PagePixels, PageGapPixels)};
    } else if (device.BeginTargetArea(page.texture, area)) {
        // Cleared for whoever gets the room: a narrower picture there would show the old one's edge wherever
        // filtering reaches past its own.
        device.EndTarget();
    }
}

void LayerPages::Forget() {
    pages.clear();
    refused = false;
}

} // namespace Engine
