#pragma once

#include "Engine/Render/VectorSprite.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Vector sprites by name. A sprite handed out stays alive while anyone holds it, even if a later
/// sprite of the same name replaces it here.
class VectorSpriteRegistry {
public:
    /// The game's drawings, which renderers and images find by name: process-wide, filled once at start-up by
    /// the content (like scene and template registrations). Main thread only.
    static VectorSpriteRegistry& Shared();

    /// Adds the sprite, replacing one of the same name. Returns true when it replaced one.
    bool Add(VectorSprite sprite);
    /// The sprite of that name, or null.
    std::shared_ptr<const VectorSprite> Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    size_t Size() const { return sprites.size(); }

    /// Reads a file {"sprites": [ ... ]}. When the file cannot be read or any sprite in it is
    /// malformed, logs an error naming the file and the fault, adds nothing and returns false.
    bool LoadFile(const std::filesystem::path& file);

private:
    std::map<std::string, std::shared_ptr<const VectorSprite>, std::less<>> sprites;
};

} // namespace Engine
