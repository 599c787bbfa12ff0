/*
 * Gives the flight's screens their shared pieces: the settings, two ways to place a part, a root
 * canvas, a framed view, a cash pill and the ad mark. Parts are made at a given size, then placed
 * with Pin, which keeps that size, or Stretch, which drops it for the parent's. Both go through
 * RectOf, so the part's object must have a RectTransform.
 */
#include "Content/Templates/Ui/FlightScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Data/Resources.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"

namespace Content::Templates::Ui::Flight {

namespace {

Engine::RectTransform& RectOf(const Engine::Component& part) {
    return *Engine::RectTransform::Of(part.GetSceneObject());
}

} // namespace

std::shared_ptr<Source::Ui::FlightScreenSettings> Settings() {
    return Engine::Resources::Load<Source::Ui::FlightScreenSettings>("Ui/FlightScreens");
}

// Both anchors fall on one point, so the part's size does not follow the parent's. For example,
// {1, 1} with {-24, -24} puts its top right corner 24 left of and 24 below the parent's.
void Pin(const Engine::Component& part, Vec2 anchor, Vec2 offset) {
    auto& rect = RectOf(part);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(offset);
}

void Stretch(const Engine::Component& part) {
    RectOf(part).SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
}

Ref<SceneObject> Canvas(SceneObject& root, int order) {
    auto object = SceneObject::Create("Canvas", Ref<SceneObject>(root));
    object->AddComponent<Engine::RectTransform>();
    object->AddComponent<Engine::CanvasScaler>();
    object->AddComponent<Engine::Canvas>()->SetSortingOrder(order);
    return object;
}

// Close only runs onClose, so hiding the view is up to the caller. The centred title leaves 120
// free at each side: on a panel 1000 wide it ends at 880, clear of the close button, which starts
// at 1000 - 24 - 80 = 896.
SceneObject& ViewFrame(SceneObject& view, std::string_view titleTerm, Vec2 size, const std::function<void()>& onClose) {
    UiFactory::CreateBackdrop(view);
    auto panel = UiFactory::CreatePanel(view, "Panel", size);
    auto& body = panel->GetSceneObject();
    auto title = Text(body, "Title", Translate(titleTerm), UiLook::HeadingSize, FontFace::SansBold, UiLook::TextDark,
                      {size.x - 240, 72});
    title->SetAlignment(Engine::Alignment::Center);
    Pin(*title, {0.5f, 1}, {0, -UiLook::PanelPadding + 4});
    auto close = UiFactory::CreateIconButton(body, "Close Button", UiIcon::Close, ButtonStyle::Neutral, 80);
    Pin(*close, {1, 1}, {-24, -24});
    close->Clicked().Add(onClose);
    return body;
}

Ref<Engine::Label> CashPill(SceneObject& parent, const std::string& name, float width, Vec2 anchor, Vec2 offset) {
    auto pill = BuildPill(parent, name, width);
    pill->GetSceneObject().GetComponent<Engine::Image>()->SetColor(UiLook::Well);
    Pin(*pill, anchor, offset);
    auto icon = UiFactory::CreateIcon(pill->GetSceneObject(), "Icon", UiIcon::Coin, 56);
    Pin(*icon, {0, 0.5f}, {12, 0});
    // The coin ends at 12 + 56 = 68 and the number starts at 80. Its box stops 12 short of the
    // right end: a pill 300 wide gives it 208, from 80 to 288.
    auto amount = Text(pill->GetSceneObject(), "Amount", "0", UiLook::BodySize, FontFace::SansBold, UiLook::TextDark,
                       {width - 92, 56});
    amount->SetAlignment(Engine::Alignment::Left);
    Pin(*amount, {0, 0.5f}, {80, 0});
    return amount;
}

Ref<SceneObject> AdMark(SceneObject& button) {
    auto mark = UiFactory::CreatePanel(button, "Ad Icon", {70, 44});
    mark->SetShadow(std::nullopt);
    mark->SetCornerRadius(12);
    mark->SetColor(UiLook::Warning);
    Pin(*mark, {0, 0.5f}, {22, 2});
    auto text = Text(mark->GetSceneObject(), "Label", "AD", 26, FontFace::SansBold, UiLook::TextDark, {70, 44});
    text->SetAlignment(Engine::Alignment::Center);
    Stretch(*text);
    return mark->GetSceneObject();
}

} // namespace Content::Templates::Ui::Flight
