#pragma once

namespace Content::Templates {

/// The name of the game-mode template every scene gets until the scenes have modes of their own: the base game
/// mode with the game's aircraft library and map manager.
inline constexpr const char* BaseGameModeTemplate = "BaseGameMode";

/// The flying reward icons' manager every menu game mode spawns.
inline constexpr const char* FlyerManagerTemplate = "FlyerManager";

/// Registers the game-mode templates with the template library (before the configuration is read).
void RegisterGameModeTemplates();

} // namespace Content::Templates
