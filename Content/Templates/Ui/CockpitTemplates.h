#pragma once

namespace Engine {
class SceneObject;
}

namespace Content::Templates::Ui {

/// The two cockpits every aircraft names: "CockpitLandscape" (a panel along the bottom) and "CockpitPortrait" (the
/// lower third). Aircraft differ through their hub (limits, flap stages, gear), never through the template.
inline constexpr const char* CockpitLandscapeTemplate = "CockpitLandscape";
inline constexpr const char* CockpitPortraitTemplate = "CockpitPortrait";
/// The pause button's panel, spawned once by each cockpit.
inline constexpr const char* PauseMenuPanelTemplate = "PauseMenuPanel";

void RegisterCockpitTemplates();
void BuildPauseMenuPanel(Engine::SceneObject& root);

} // namespace Content::Templates::Ui
