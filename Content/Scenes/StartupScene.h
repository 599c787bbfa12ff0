#pragma once

namespace Content {

/// Registers the scene the game boots ("StartupScene", for now empty) and makes it the startup scene.
void RegisterStartupScene();

} // namespace Content
