#pragma once

#include "Source/System/TransportQuality.h"

namespace Content::Templates {

/// The route flight's score values: a clean flight with a soft landing scores 100 (quality points per physics step,
/// or once for a flip; the hard-landing factor of the current score).
Source::System::TransportScoreValues TransportScoreData();

/// The template of the route flight's game mode, which the scene "TransporterGameMode" runs.
inline constexpr const char* TransporterGameModeTemplate = "TransporterGameMode";

/// Registers the flight modes' templates and the parts they spawn (after the flight screens' templates).
void RegisterFlightModeTemplates();

} // namespace Content::Templates
