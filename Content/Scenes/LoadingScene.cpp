#include "Content/Scenes/LoadingScene.h"

#include "Content/Scenes/PlaceSprite.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Scene/SceneObject.h"

namespace Content::Scenes {

void BuildLoadingScene(Engine::Scene&) {
    constexpr float HalfHeight = 10;
    auto cameraObject = Engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag(Engine::Camera::MainCameraTag);
    auto camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(HalfHeight);
    camera->backgroundColor = Engine::Color::FromRgb(0x7EC8F0);

    // Wide enough for a portrait or landscape screen.
    PlaceSprite(Engine::VectorSpriteRegistry::Shared(), "SkyDay", "Sky", {}, {8 * HalfHeight, 2 * HalfHeight});

    auto title = Engine::SceneObject::Create("Title");
    title->SetLocalPosition({0, 1});
    auto text = title->AddComponent<Engine::TextRenderer>();
    text->text = "SKYVORA";
    text->face = Engine::FontFace::SansBold;
    text->size = 2.4f;
    text->color = Engine::Color::White();
}

} // namespace Content::Scenes
