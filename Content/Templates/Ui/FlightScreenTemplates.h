#pragma once

namespace Content::Templates::Ui {

/// Names of the flight screens' templates.
inline constexpr const char* AirportUiTemplate = "AirportUi";
inline constexpr const char* OutOfBoundsBlinderTemplate = "OutOfBoundsBlinder";
inline constexpr const char* PreFlightPanelTemplate = "PreFlightPanel";
inline constexpr const char* InFlightNotificationsTemplate = "InFlightNotifications";
inline constexpr const char* TransportBriefingPanelTemplate = "TransportBriefingPanel";

/// Registers the flight screens' templates with the template library.
void RegisterFlightScreenTemplates();

} // namespace Content::Templates::Ui
