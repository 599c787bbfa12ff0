/*
 * Covers the screen with a dark image and hands its CanvasGroup to a ScreenBlinder set to the
 * out-of-bounds mode.
 */
#include "Content/Templates/Ui/FlightScreens.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Source/Ui/InFlight/ScreenBlinder.h"

namespace Content::Templates::Ui::Flight {

void BuildBlinder(SceneObject& root) {
    auto blinder = root.AddComponent<Source::Ui::InFlight::ScreenBlinder>();
    auto canvas = Canvas(root, BlinderOrder);
    auto cover = UiFactory::CreateRect(*canvas, "Cover");
    cover->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto image = cover->GetSceneObject().AddComponent<Engine::Image>();
    image->SetColor(Engine::Color::FromRgb(0x0B1424));
    image->SetRaycastTarget(false);
    blinder->blinderPanel = cover->GetSceneObject().AddComponent<Engine::CanvasGroup>();
    // The image's raycasts are off as well; together they let the pointer reach what lies under
    // the cover.
    blinder->blinderPanel->SetBlocksRaycasts(false);
    blinder->mode = Source::Ui::InFlight::BlinderMode::OutOfBounds;
}

} // namespace Content::Templates::Ui::Flight
