/*
 * Fills the loading scene with a camera, a sky, a title drawn in the world and a progress bar
 * drawn on a canvas. The bar is two nested panels, a pale track and a blue filler inside it, and
 * the filler is handed to the LoadingScreenBar component last, once it is fully set up.
 */
#include "Content/Scenes/LoadingScene.h"

#include "Content/Scenes/PlaceSprite.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiFactory.h"
#include "Source/Ui/Widgets/LoadingScreenBar.h"

namespace Content::Scenes {

void BuildLoadingScene(Engine::Scene&) {
    // Half the view's height in world units: the view is 20 high and the sky is scaled to 80 by
    // 20, four times as wide as it is high.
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

    // The bar under the title fills with the progress of the scene being loaded.
    constexpr Engine::Vec2 BarSize{900, 36};
    auto canvas = Engine::UiFactory::CreateCanvas("LoadingCanvas");
    Engine::SceneObject& screen = canvas->GetSceneObject();
    auto track = Engine::UiFactory::CreatePanel(screen, "LoadingBar", BarSize);
    track->SetColor(Engine::Color::White().WithAlpha(0.45f));
    track->SetShadow(std::nullopt);
    // Half of the height of 36, a radius of 18, rounds the ends into half circles.
    track->SetCornerRadius(BarSize.y / 2);
    track->GetRectTransform().SetPlacement({0.5f, 0.3f}, {0.5f, 0.3f}, {0, 0}, BarSize);
    auto filler = Engine::UiFactory::CreatePanel(track->GetSceneObject(), "LoadingBarFiller", BarSize);
    filler->SetColor(Engine::Color::FromRgb(0x2E7DF6));
    filler->SetShadow(std::nullopt);
    filler->SetCornerRadius(BarSize.y / 2);
    filler->SetFillMethod(Engine::FillMethod::Horizontal);
    filler->SetFillAmount(0);
    // The filler covers the whole track; the fill amount, 0 at first, decides how much of it
    // shows.
    filler->GetRectTransform().Stretch();
    screen.AddComponent<Source::Ui::Widgets::LoadingScreenBar>()->loadingBarFiller = filler;
}

} // namespace Content::Scenes
