/*
 * Builds the daily gift's panel, with a box to tap, a reward text that starts clear and a collect
 * button that starts inactive, and registers it as a template. A press on the box runs the
 * handler's RewardGift and then fires the animator's trigger, which fades the box out and the text
 * in. The collect button calls the handler's Close. The handler sits on the root and is handed the
 * box, the text and the button through its fields.
 */
#include "Content/Templates/Ui/HangarWidgets.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Content/Templates/Ui/QuestScreens.h"
#include "Engine/Core/AnimationCurve.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/AnimationClip.h"
#include "Engine/Ui/Animator.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Ovreline/Core/Actor.h"
#include "Source/DailyReward/Gift_Handler.h"

namespace Content::Templates::Ui {

using Engine::FontFace;
using Engine::UiFactory;
using Engine::UiLook;

namespace {

/// Over the menu's root and its modals.
constexpr int GiftSortingOrder = 30;
constexpr float BoxSize = 106.7873f;
constexpr const char* OpenTrigger = "Open";

void BuildGiftBoxPanel(Engine::SceneObject& root) {
    root.AddComponent<Ovreline::Core::Actor>();
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::CanvasScaler>();
    root.AddComponent<Engine::Canvas>()->SetSortingOrder(GiftSortingOrder);
    UiFactory::CreateBackdrop(root);
    auto panel = UiFactory::CreatePanel(root, "Panel", {820, 640});
    // The reward text is white, as the gift's reset leaves it.
    panel->SetColor(UiLook::Primary);
    Engine::SceneObject& object = panel->GetSceneObject();
    auto gift = root.AddComponent<Gift_Handler>();
    gift->minReward = 100;
    gift->maxReward = 300;
    gift->currency = Source::Tools::CurrencyType::Cash;
    HangarLabel(object, "Title", Translate("DAILY GIFT"), UiLook::HeadingSize, FontFace::SansBold, UiLook::TextLight,
                {0.5f, 1}, {0, -40}, {740, 70});
    HangarLabel(object, "Hint", Translate("TAP THE GIFT"), 32, FontFace::SansBold, UiLook::TextLight, {0.5f, 1},
                {0, -120}, {740, 48});

    auto holder = UiFactory::CreateRect(object, "GiftBoxHolder", {300, 300});
    Place(*holder, {0.5f, 0.5f}, {0, 10}, {300, 300});
    // The gift's reset puts the box back at the holder's middle at this size.
    auto box = UiFactory::CreateIcon(holder->GetSceneObject(), "GiftBox", Engine::UiIcon::Crate, BoxSize);
    Place(*Engine::RectTransform::Of(box->GetSceneObject()), {0.5f, 0.5f}, {0, 0}, {BoxSize, BoxSize});
    // At 2.2 times its size the box shows about 235 wide, which still fits the holder's 300.
    box->GetSceneObject().SetLocalScale({2.2f, 2.2f});
    gift->giftBox = box;
    // The clear image fills the whole holder, so a press just beside the drawn box still counts.
    auto tap = holder->GetSceneObject().AddComponent<Engine::Image>();
    tap->SetColor(Engine::Color::FromRgb(0, 0));
    auto boxButton = holder->GetSceneObject().AddComponent<Engine::Button>();

    gift->rewardText = HangarLabel(object, "RewardText", "", 72, FontFace::SansBold, UiLook::TextLight, {0.5f, 0.5f},
                                   {0, 10}, {740, 100});
    // Alpha 0 matches the start of the text's track below, so nothing shows before the gift is
    // opened.
    gift->rewardText->SetColor(Engine::Color(1, 1, 1, 0));
    auto close = HangarButton(object, "CloseButton", "COLLECT", Engine::ButtonStyle::Positive, {0.5f, 0},
                              {0, UiLook::PanelPadding}, {340, UiLook::ButtonHeight});
    gift->closeButton = Engine::Ref<Engine::SceneObject>(close->GetSceneObject());
    close->GetSceneObject().SetActive(false);

    // Opening: the box fades away and the amount fades in; the close button follows the text.
    auto animator = root.AddComponent<Engine::Animator>();
    // A press on the box counts only while the animator is in this state. It has no clip, so the
    // box stays as built until then.
    animator->AddState("Closed");
    Engine::AnimationClip open(0.8f);
    open.AddTrack(Engine::AnimationCurve({{0, 1}, {0.45f, 0}}), Engine::AnimationClip::ColorAlpha(box));
    // The text stays clear until 0.35 and is full at 0.8, where the clip ends. The box is gone at
    // 0.45, so the two overlap briefly and the panel's middle is not left empty between them.
    open.AddTrack(Engine::AnimationCurve({{0, 0}, {0.35f, 0}, {0.8f, 1}}),
                  Engine::AnimationClip::ColorAlpha(gift->rewardText));
    animator->AddState("Opened", std::move(open));
    // No transition leads back to Closed, so a panel opens once.
    animator->AddTransition("Closed", "Opened", {Engine::Animator::Condition::Trigger(OpenTrigger)});

    const Engine::Ref<Gift_Handler> handler(gift);
    const Engine::Ref<Engine::Animator> reveal(animator);
    // The reward is given before the trigger is set, so RewardGift has run by the time the text
    // fades in. Once the animator has left Closed, further presses on the box do nothing and
    // cannot give the reward again.
    boxButton->Clicked().Add([handler, reveal] {
        if (handler && reveal && reveal->GetCurrentState() == "Closed") {
            handler->RewardGift();
            reveal->SetTrigger(OpenTrigger);
        }
    });
    close->Clicked().Add([handler] {
        if (handler) {
            handler->Close();
        }
    });
}

} // namespace

void RegisterGiftBoxTemplate() {
    Engine::TemplateLibrary::Register(Engine::Template(GiftBoxPanelTemplate, BuildGiftBoxPanel));
}

} // namespace Content::Templates::Ui
