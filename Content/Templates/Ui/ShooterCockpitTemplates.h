#pragma once

namespace Content::Templates::Ui {

/// The shooter flight's cockpits: the regular ones with the gun and missile buttons under the right thumb, the
/// collection's progress with its stars and the cash collected; no orientation button (the flight is always in
/// landscape) and the throttle locked.
inline constexpr const char* ShooterCockpitLandscapeTemplate = "ShooterCockpitLandscape";
inline constexpr const char* ShooterCockpitPortraitTemplate = "ShooterCockpitPortrait";
/// The blinder made for fades on demand: the shooter flight fades out before it ends.
inline constexpr const char* OnDemandBlinderTemplate = "OnDemandBlinder";

/// After the regular cockpits' and the flight screens' templates.
void RegisterShooterCockpitTemplates();

} // namespace Content::Templates::Ui
