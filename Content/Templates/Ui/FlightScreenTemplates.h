#pragma once

namespace Engine {
class SceneObject;
}

namespace Content::Templates::Ui {

/// Names of the flight screens' templates.
inline constexpr const char* AirportUiTemplate = "AirportUi";
inline constexpr const char* OutOfBoundsBlinderTemplate = "OutOfBoundsBlinder";
inline constexpr const char* PreFlightPanelTemplate = "PreFlightPanel";
inline constexpr const char* InFlightNotificationsTemplate = "InFlightNotifications";
inline constexpr const char* TransportBriefingPanelTemplate = "TransportBriefingPanel";
inline constexpr const char* FreeFlightBriefingPanelTemplate = "FreeFlightBriefingPanel";
inline constexpr const char* LandingChallengeBriefingPanelTemplate = "LandingChallengeBriefingPanel";

/// The cockpit's orientation control, at the top left of the cockpit's screen-wide canvas.
void BuildOrientationButton(Engine::SceneObject& cockpitCanvas);

/// Registers the flight screens' templates with the template library.
void RegisterFlightScreenTemplates();

} // namespace Content::Templates::Ui
