#pragma once

#include "Engine/Render/VectorSpriteRegistry.h"

#include <filesystem>

namespace Content::Sprites {

/// The folder of the game's vector drawings (one JSON file per theme).
std::filesystem::path Folder();

/// Adds every drawing in Folder() to `registry`. False when a file could not be read (logged as an
/// error naming the file and the fault); the other files still load.
bool LoadInto(Engine::VectorSpriteRegistry& registry);

} // namespace Content::Sprites
