#pragma once

namespace Content::Templates {

/// The template of the route flight's game mode, which the scene "TransporterGameMode" runs.
inline constexpr const char* TransporterGameModeTemplate = "TransporterGameMode";

/// Registers the flight modes' templates and the parts they spawn (after the flight screens' templates).
void RegisterFlightModeTemplates();

} // namespace Content::Templates
