/*
 * Builds the strip that shows short messages during a flight: one centred text on the flight
 * screen's canvas, with a translucent pill behind it. The component sits on the root and is given
 * the canvas group, the text and the move distance from the settings.
 */
#include "Content/Templates/Ui/FlightScreens.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Source/Ui/InFlight/InFlightNotifications.h"

namespace Content::Templates::Ui::Flight {

void BuildInFlightNotifications(SceneObject& root) {
    auto strip = root.AddComponent<Source::Ui::InFlight::InFlightNotifications>();
    strip->moveDistance = Settings()->moveDistance;
    auto canvas = Canvas(root, ScreenOrder);
    auto holder = UiFactory::CreateRect(*canvas, "Strip", {1100, 120});
    Pin(*holder, {0.5f, 0.72f}, {0, 0});
    strip->textCanvas = holder->GetSceneObject().AddComponent<Engine::CanvasGroup>();
    // The strip lies over the flight's screen, so it must not catch touches meant for what is
    // under it.
    strip->textCanvas->SetBlocksRaycasts(false);
    strip->text = Text(holder->GetSceneObject(), "Message", "", 48, FontFace::SansBold, UiLook::TextLight, {1000, 96});
    strip->text->SetRaycastTarget(false);
    strip->text->SetAlignment(Engine::Alignment::Center);
    // A dark pill behind the words, on a canvas of its own drawn just under the strip's: legible on any sky.
    auto backing = UiFactory::CreateRect(strip->text->GetSceneObject(), "Backing", {1000, 96});
    // As a child of the text, the pill takes the text's rectangle and goes where it goes.
    Stretch(*backing);
    auto under = backing->GetSceneObject().AddComponent<Engine::Canvas>();
    under->SetOverrideSorting(true);
    under->SetSortingOrder(ScreenOrder - 1);
    auto pill = backing->GetSceneObject().AddComponent<Engine::Image>();
    pill->SetColor(Color::FromRgb(0x0B1424, 0.55f));
    // Half of the height of 96, so the ends are fully round.
    pill->SetCornerRadius(48);
    pill->SetRaycastTarget(false);
}

} // namespace Content::Templates::Ui::Flight
