#pragma once

#include "Engine/Core/Color.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace Engine {

/// A PNG file's pixels, 8-bit RGBA, top row first: how a screenshot is checked.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The pixel at column `x`, row `y` from the top (transparent black outside the image).
    Color At(int x, int y) const;

    /// Nullopt (after a warning) when the file cannot be read as an image.
    static std::optional<PngImage> Read(const std::filesystem::path& file);
};

} // namespace Engine
