#pragma once

namespace Source::System {
class BaseGameMode;
}

namespace Content::Templates {

/// The name of the game-mode template every scene gets until the scenes have modes of their own: the base game
/// mode with the game's aircraft library and map manager.
inline constexpr const char* BaseGameModeTemplate = "BaseGameMode";

/// The flying reward icons' manager every menu game mode spawns.
inline constexpr const char* FlyerManagerTemplate = "FlyerManager";

/// The process-wide services every game mode makes sure of.
inline constexpr const char* AudioManagerTemplate = "AudioManager";
inline constexpr const char* AdsManagerTemplate = "AdsManager";
inline constexpr const char* AttributionServiceTemplate = "AttributionService";

/// Registers the game-mode templates with the template library (before the configuration is read).
void RegisterGameModeTemplates();

/// Gives a game mode the templates of the audio manager, the ads manager and the attribution service (registered
/// by RegisterGameModeTemplates).
void SetServiceTemplates(Source::System::BaseGameMode& mode);

} // namespace Content::Templates
