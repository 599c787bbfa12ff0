#pragma once

namespace Engine {
class SceneObject;
}

namespace Content::Templates {

/// The aircraft's follow camera and the anchor it tracks, on children of the aircraft's root; its lens frames an
/// airframe `length` metres long on the screen the flight starts on.
void BuildAircraftCamera(Engine::SceneObject& root, float length);

} // namespace Content::Templates
