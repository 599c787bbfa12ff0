#include "Content/Templates/Ui/FlightScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Ui/AnimationClip.h"
#include "Engine/Ui/Animator.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Source/Ui/PreFlight/PreFlightPanelController.h"

namespace Content::Templates::Ui::Flight {

void BuildPreFlightPanel(SceneObject& root) {
    auto controller = root.AddComponent<Source::Ui::PreFlight::PreFlightPanelController>();
    // Set first because the clip below reads its length back from this field, which keeps the
    // controller and the clip on the same duration.
    controller->animationClipLength = Settings()->preFlightClipLength;
    auto canvas = Canvas(root, DayCardOrder);
    constexpr Vec2 Size{680, 380};
    auto card = UiFactory::CreatePanel(*canvas, "Card", Size);
    Pin(*card, {0.5f, 0.5f}, {0, 120});
    card->SetRaycastTarget(false);
    auto& body = card->GetSceneObject();
    auto fade = body.AddComponent<Engine::CanvasGroup>();
    // Together with the card's own raycast setting this keeps the card from catching a tap. The
    // same group is the target of the clip's alpha track, so one value fades all of the card's
    // content.
    fade->SetBlocksRaycasts(false);

    controller->dayText = Text(body, "Day", "", UiLook::BodySize, FontFace::SansBold, UiLook::Primary, {600, 52});
    controller->dayText->SetAlignment(Engine::Alignment::Center);
    Pin(*controller->dayText, {0.5f, 1}, {0, -UiLook::PanelPadding});
    // The airport's name over a soft copy of itself, a touch lower: the card's printed look.
    controller->airportTextMirrored =
        Text(body, "Airport Mirrored", "", 76, FontFace::SansBold, Color::FromRgb(0x2E7DF6, 0.18f), {620, 96});
    controller->airportTextMirrored->SetAlignment(Engine::Alignment::Center);
    // Four units right of the name and six lower (-104 against -98). It is made before the name so
    // that it is drawn under it.
    Pin(*controller->airportTextMirrored, {0.5f, 1}, {4, -104});
    controller->airportText = Text(body, "Airport", "", 76, FontFace::SansBold, UiLook::TextDark, {620, 96});
    controller->airportText->SetAlignment(Engine::Alignment::Center);
    Pin(*controller->airportText, {0.5f, 1}, {0, -98});

    auto conditions = UiFactory::CreateRect(body, "Conditions", {600, 120});
    Pin(*conditions, {0.5f, 0}, {0, UiLook::PanelPadding - 8});
    auto& row = conditions->GetSceneObject();
    auto& sprites = Engine::VectorSpriteRegistry::Shared();
    auto dayNight = UiFactory::CreateIcon(row, "Day Night Icon", UiIcon::Star, 96);
    Pin(*dayNight, {0, 0.5f}, {0, 0});
    controller->dayTimeIndicator.dayNightIcon = dayNight;
    controller->dayTimeIndicator.sunSprite = sprites.Find("UiSun");
    controller->dayTimeIndicator.moonSprite = sprites.Find("UiMoon");
    controller->dayTimeIndicator.dayText =
        Text(row, "Day Time", "", UiLook::BodySize, FontFace::SansBold, UiLook::TextMuted, {300, 56});
    controller->dayTimeIndicator.dayText->SetAlignment(Engine::Alignment::Left);
    // The 112 is the icon's width of 96 plus a gap of 16.
    Pin(*controller->dayTimeIndicator.dayText, {0, 0.5f}, {112, 0});
    auto weather = UiFactory::CreateIcon(row, "Weather Icon", UiIcon::Star, 110);
    Pin(*weather, {1, 0.5f}, {0, 0});
    // Hidden at first, so the star it was created with is not shown as weather.
    weather->SetEnabled(false);
    controller->weatherIndicator.weatherIcon = weather;

    // In for a third of a second, out over the last third.
    const float length = controller->animationClipLength;
    // The cap of a third keeps the curve's times in order for short clips. A length of 3 gives an
    // edge of 0.35 and full opacity from 0.35 to 2.65; a length of 0.6 gives 0.2 and full opacity
    // from 0.2 to 0.4.
    const float edge = std::min(0.35f, length / 3);
    Engine::AnimationClip clip(length);
    clip.AddTrack(Engine::AnimationCurve({{0, 0}, {edge, 1}, {length - edge, 1}, {length, 0}}),
                  Engine::AnimationClip::Alpha(fade));
    clip.AddTrack(Engine::AnimationCurve({{0, 0.9f}, {edge, 1}, {length, 1}}),
                  Engine::AnimationClip::LocalScale(Ref<SceneObject>(body)));
    controller->animator = body.AddComponent<Engine::Animator>();
    controller->animator->AddState("Show", std::move(clip));
}

} // namespace Content::Templates::Ui::Flight
