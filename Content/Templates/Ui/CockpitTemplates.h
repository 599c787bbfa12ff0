#pragma once

namespace Content::Templates::Ui {

/// The two cockpits every aircraft names: "CockpitLandscape" (a panel along the bottom) and "CockpitPortrait" (the
/// lower third). Aircraft differ through their hub (limits, flap stages, gear), never through the template.
inline constexpr const char* CockpitLandscapeTemplate = "CockpitLandscape";
inline constexpr const char* CockpitPortraitTemplate = "CockpitPortrait";

void RegisterCockpitTemplates();

} // namespace Content::Templates::Ui
