#pragma once

namespace Content::Templates {

/// The template "GameMode": a bare framework game mode, every scene's default until the game's own modes exist.
void RegisterGameModeTemplates();

} // namespace Content::Templates
