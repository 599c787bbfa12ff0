/*
 * Loads an image file through SDL_image into a gap-free RGBA byte array, from which single pixels
 * are read back as colours with parts from 0 to 1.
 */
#include "Engine/Platform/PngImage.h"

#include "Engine/Core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace Engine {

Color PngImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return Color::Black().WithAlpha(0);
    }
    // Four bytes a pixel, row after row: in an image 4 wide, x 1 and y 2 start at byte (2 * 4 + 1)
    // * 4 = 36.
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::optional<PngImage> PngImage::Read(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) {
        Log::Warning(fmt::format("{} cannot be read as an image: {}", file.string(), IMG_GetError()));
        return std::nullopt;
    }
    // The conversion makes a new surface, so the loaded one is freed before the null check,
    // whether it worked or not.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) {
        Log::Warning(fmt::format("{} cannot be read as an image: {}", file.string(), SDL_GetError()));
        return std::nullopt;
    }
    PngImage image;
    image.width = surface->w;
    image.height = surface->h;
    image.rgba.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4);
    SDL_LockSurface(surface);
    // Copied row by row because a surface's pitch may be more than width * 4 bytes; that padding
    // must not reach rgba.
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(&image.rgba[static_cast<size_t>(y) * static_cast<size_t>(surface->w) * 4],
                    static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    static_cast<size_t>(surface->w) * 4);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

} // namespace Engine
