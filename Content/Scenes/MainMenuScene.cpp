#include "Content/Scenes/MainMenuScene.h"

#include "Content/Templates/Ui/MenuTutorials.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/SceneObject.h"
#include "Source/Saves/Debug/FileAccess_Handler.h"
#include "Source/Ui/Widgets/ExitHandler.h"

namespace Content::Scenes {

void BuildMainMenuScene(Engine::Scene&) {
    // The country map is the menu's world: the map pawn draws it around the origin and frames it with this camera.
    auto cameraObject = Engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag(Engine::Camera::MainCameraTag);
    cameraObject->AddComponent<Engine::Camera>()->SetOrthographicSize(600);
    Engine::SceneObject::Create("ExitHandler")->AddComponent<Source::Ui::Widgets::ExitHandler>();
    Engine::SceneObject::Create("FileAccess_Handler")->AddComponent<Source::Saves::Debug::FileAccess_Handler>();
    Templates::Ui::BuildMenuTutorials();
}

} // namespace Content::Scenes
