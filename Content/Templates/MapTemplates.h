#pragma once

namespace Content::Templates {

inline constexpr const char* MainMenuGameModeTemplate = "MainMenuGameMode";
inline constexpr const char* FlightMapPawnTemplate = "FlightMapPawn";

/// Registers the country map's templates (city views by size, route line, map pawn) and the main menu's game
/// mode with the template library.
void RegisterMapTemplates();

} // namespace Content::Templates
