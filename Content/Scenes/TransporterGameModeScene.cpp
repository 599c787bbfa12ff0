/*
 * Sets up the fixed objects of the flight scene: a camera that can be found by its tag, the wind
 * simulator, and a background made from a registered template.
 */
#include "Content/Scenes/TransporterGameModeScene.h"

#include "Content/Templates/TerrainBackground.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/CameraDirector.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Environment/WindSim.h"

namespace Content::Scenes {

void BuildTransporterGameModeScene(Engine::Scene&) {
    auto cameraObject = Engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag(Engine::Camera::MainCameraTag);
    cameraObject->AddComponent<Engine::Camera>()->backgroundColor = Engine::Color::FromRgb(0x7EC8F0);
    cameraObject->AddComponent<Engine::CameraDirector>();
    Engine::SceneObject::Create("Wind Sim")->AddComponent<Source::Environment::WindSim>();
    // The background is optional: if its template is not registered by now, the scene is built
    // without one.
    if (const Engine::Template* background = Engine::TemplateLibrary::Find(Templates::TerrainBackgroundTemplate)) {
        Engine::Instantiate(*background);
    }
}

} // namespace Content::Scenes
