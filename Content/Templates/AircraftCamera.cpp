#include "Content/Templates/AircraftCamera.h"

#include "Engine/Render/FramingFollower.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Gameplay/View/CameraComponent.h"
#include "Source/Aircrafts/Camera/AircraftCameraAdjuster.h"
#include "Source/Aircrafts/Camera/AircraftCameraAnchor.h"
#include "Source/Aircrafts/VehicleController.h"

#include <algorithm>

namespace Content::Templates {

namespace {

// Half the view's height in metres: the airframe takes at most a fifth of a landscape screen's width and a third of a
// portrait one's, within the cockpits' zoom limits.
float FlightZoom(float length) {
    const bool portrait = Engine::IsPortrait(Engine::Screen::Orientation());
    return portrait ? std::clamp(2.6f * length, 20.0f, 80.0f) : std::clamp(1.6f * length, 16.0f, 80.0f);
}
// The cockpit covers the lower 45 % of the screen: the aircraft flies in the middle of what stays clear.
constexpr float AircraftScreenHeight = 0.72f;

} // namespace

void BuildAircraftCamera(Engine::SceneObject& root, float length) {
    const Engine::Ref<Engine::SceneObject> self(&root);
    auto anchor = Engine::SceneObject::Create("Camera Anchor", self);
    anchor->AddComponent<Source::Aircrafts::Camera::AircraftCameraAnchor>();

    auto follow = Engine::SceneObject::Create("Follow Camera", self);
    auto camera = follow->AddComponent<Engine::VirtualCamera>();
    camera->SetOrthographicSize(FlightZoom(length));
    camera->SetFollow(anchor);
    follow->AddComponent<Engine::FramingFollower>()->screenPosition = {0.5f, AircraftScreenHeight};
    follow->AddComponent<Ovreline::Gameplay::View::CameraComponent>();
    auto adjuster = follow->AddComponent<Source::Aircrafts::Camera::AircraftCameraAdjuster>();
    adjuster->virtualCamera = camera;
    adjuster->aircraft = root.GetComponent<Source::Aircrafts::VehicleController>();
}

} // namespace Content::Templates
