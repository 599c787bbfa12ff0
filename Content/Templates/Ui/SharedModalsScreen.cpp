/*
 * Builds the pop-ups that several screens have in common, the rows that list rewards, and the
 * panel for save failures. Each builder makes the frame, puts the controlling component on it,
 * gives that component its parts and, for the menu's pop-ups, enters it in the list of the manager
 * or of a screen state. The menu's set shares one raised canvas; the save-failure panel has a
 * canvas of its own because it hangs from a game mode instead of the menu. Reward rows are
 * separate templates, registered by name together with the pictures they may show.
 */
#include "Content/Templates/Ui/HangarWidgets.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Content/Templates/Ui/SharedModals.h"
#include "Engine/Data/Resources.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/Animator.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Data/RewardTypeMapping.h"
#include "Source/Data/SupportSettings.h"
#include "Source/Ui/NotEnoughResourcePanel.h"
#include "Source/Ui/RewardWidget.h"
#include "Source/Ui/RewardingPanel.h"
#include "Source/Ui/SaveLoadErrorPanel.h"
#include "Source/Ui/TokenConfirmationPanel.h"
#include "Source/Ui/TutorialAndManualReminderPanel.h"

#include <string>

namespace Content::Templates::Ui {

using Engine::Alignment;
using Engine::ButtonStyle;
using Engine::FontFace;
using Engine::Ref;
using Engine::SceneObject;
using Engine::UiFactory;
using Engine::UiIcon;
using Engine::UiLook;

namespace {

// Above the menu's own modals: a toast or a question may come over any of them.
constexpr int SharedModalOrder = 30;
// Over every screen of a scene, the flight's briefing included.
constexpr int SaveErrorOrder = 90;
// Four rows with gaps of 28 take 4 * 220 + 3 * 28 = 964 of the 1100 a rewarding panel gives them;
// a fifth would need 1212 and run past its sides.
constexpr Engine::Vec2 RowSize{220, 250};

Engine::RectTransform& Rect(const Engine::Component& component) {
    return *Engine::RectTransform::Of(component.GetSceneObject());
}

Ref<SceneObject> ObjectOf(const Engine::Component& component) {
    return Ref<SceneObject>(component.GetSceneObject());
}

/// A short banner under the header, over the screen without dimming it.
void BuildToast(SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    // The object fills the layer but draws nothing itself; only the banner inside it is visible.
    // The component sits on the full-size object and gets the banner as a separate part, so the
    // banner can be switched while the component's object stays active.
    auto rect = UiFactory::CreateRect(root, "NotEnoughResourcePanel", {});
    rect->Stretch();
    SceneObject& object = rect->GetSceneObject();
    object.AddComponent<Engine::Canvas>();
    auto toast = object.AddComponent<Source::Ui::NotEnoughResourcePanel>();
    toast->actAsOverlay = true;
    auto banner = UiFactory::CreatePanel(object, "NotEnoughCurrencyParent", {760, 110});
    banner->SetColor(UiLook::Danger);
    // The banner lies over a screen that is still in use, so it lets taps through to whatever is
    // under it.
    banner->SetRaycastTarget(false);
    // Hung from the top middle, 24 below the header, so it leaves the header uncovered. It depends
    // on HeaderHeight and follows when that changes.
    Place(banner->GetRectTransform(), {0.5f, 1}, {0, -HeaderHeight - 24}, {760, 110});
    toast->notEnoughCurrencyParent = ObjectOf(*banner);
    toast->message = HangarLabel(banner->GetSceneObject(), "Message", "", 44, FontFace::SansBold, UiLook::TextLight,
                                 {0.5f, 0.5f}, {0, 0}, {720, 90});
    manager.modals.push_back(toast);
}

// One frame holds two views of the same size: the question with its buttons, and the message that
// the tokens were spent. The component gets both as objects to switch between. The second view is
// made later and so is drawn above the first when both are active.
void BuildConfirmation(SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "TokenConfirmationPanel", {900, 480});
    // BuildModalFrame returns the inner panel, while the component belongs on the object around
    // it, so that it governs the whole modal and not just its contents. The other modals in this
    // menu follow the same rule.
    auto confirmation = panel->GetSceneObject().GetParent()->AddComponent<Source::Ui::TokenConfirmationPanel>();
    SceneObject& object = panel->GetSceneObject();

    auto question = UiFactory::CreateRect(object, "ConfirmationPanel", {900, 480});
    question->Stretch();
    auto token = UiFactory::CreateIcon(question->GetSceneObject(), "TokenIcon", UiIcon::Token, 120);
    Place(Rect(*token), {0.5f, 1}, {0, -40}, {120, 120});
    HangarLabel(question->GetSceneObject(), "Question", Translate("SPEND TOKENS QUESTION"), UiLook::HeadingSize,
                FontFace::SansBold, UiLook::TextDark, {0.5f, 1}, {0, -190}, {820, 80});
    confirmation->noButton = HangarButton(question->GetSceneObject(), "NoButton", "NO", ButtonStyle::Neutral, {0.5f, 0},
                                          {-200, 48}, {320, UiLook::ButtonHeight});
    confirmation->yesButton = HangarButton(question->GetSceneObject(), "YesButton", "YES", ButtonStyle::Positive,
                                           {0.5f, 0}, {200, 48}, {320, UiLook::ButtonHeight});
    confirmation->confirmationPanel = ObjectOf(*question);

    auto success = UiFactory::CreatePanel(object, "TokenDeductionSuccessful", {900, 480});
    success->GetRectTransform().Stretch();
    success->SetShadow(std::nullopt);
    auto tick = UiFactory::CreateIcon(success->GetSceneObject(), "Tick", UiIcon::Tick, 160, UiLook::Positive);
    Place(Rect(*tick), {0.5f, 0.5f}, {0, 50}, {160, 160});
    HangarLabel(success->GetSceneObject(), "Done", Translate("TOKENS SPENT"), UiLook::HeadingSize, FontFace::SansBold,
                UiLook::Positive, {0.5f, 0.5f}, {0, -100}, {700, 80});
    confirmation->tokenDeductionSuccessful = ObjectOf(*success);

    const Ref<Source::Ui::TokenConfirmationPanel> target(confirmation);
    // The handlers hold a copied handle to the component, since they run long after this function
    // has returned. They only forward the click; what is spent or cancelled is decided in the
    // component.
    confirmation->yesButton->Clicked().Add([target] { target->OnYesButtonClicked(); });
    confirmation->noButton->Clicked().Add([target] { target->OnNoButtonClicked(); });
    manager.modals.push_back(confirmation);
}

/// Grows from nothing as it shows and shrinks away as it hides.
Ref<Engine::Animator> GrowingAnimator(SceneObject& object) {
    // Both clips end with an event at their very last instant: 0.25 s for showing, 0.2 s for
    // hiding. "AnimatorHidePanel" thus comes only once the scale has reached 0; an earlier event
    // would cut the shrinking short. The event names are plain strings and have to match what the
    // receiving component listens for, as does the trigger "Hide".
    auto animator = object.AddComponent<Engine::Animator>();
    const Ref<SceneObject> self(object);
    animator->AddState("Show", Engine::AnimationClip(0.25f)
                                   .AddTrack(Engine::AnimationCurve::EaseInOut(0, 0, 0.25f, 1),
                                             Engine::AnimationClip::LocalScale(self))
                                   .AddEvent(0.25f, "PlayShowFeedbacks"));
    animator->AddState(
        "Hide", Engine::AnimationClip(0.2f)
                    .AddTrack(Engine::AnimationCurve::EaseInOut(0, 1, 0.2f, 0), Engine::AnimationClip::LocalScale(self))
                    .AddEvent(0.2f, "AnimatorHidePanel"));
    // Leaving from any state lets a panel be closed while it is still growing. The hide clip
    // starts from full size even then, so a very early close makes the panel jump to full size
    // before it shrinks.
    animator->AddTransition(Engine::Animator::AnyState, "Hide", {Engine::Animator::Condition::Trigger("Hide")});
    return animator;
}

void BuildReminder(SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "TutorialAndManualReminderPanel", {1000, 520});
    SceneObject& modal = *panel->GetSceneObject().GetParent();
    auto reminder = modal.AddComponent<Source::Ui::TutorialAndManualReminderPanel>();
    SceneObject& object = panel->GetSceneObject();
    HangarLabel(object, "Title", Translate("REMINDER TITLE"), UiLook::HeadingSize, FontFace::SansBold, UiLook::TextDark,
                {0.5f, 1}, {0, -48}, {900, 70});
    auto text = HangarLabel(object, "Text", Translate("REMINDER TEXT"), UiLook::BodySize, FontFace::Sans,
                            UiLook::TextDark, {0.5f, 1}, {0, -150}, {860, 200});
    // The box is 200 high and the text may fill only part of it. Aligned to the top, short text
    // stays close under the title instead of floating in the middle.
    text->SetAlignment(Alignment::Top);
    reminder->closePanelButton = HangarButton(object, "CloseButton", "OK", ButtonStyle::Primary, {0.5f, 0}, {0, 48},
                                              {320, UiLook::ButtonHeight});
    const Ref<Source::Ui::TutorialAndManualReminderPanel> target(reminder);
    reminder->closePanelButton->Clicked().Add([target] { target->OnCloseButtonClick(); });
    // The animator goes on the modal, not on the inner panel, so the clips scale everything the
    // modal contains. It is also on the same object as the reminder component, which the clips'
    // events are meant for.
    reminder->animator = GrowingAnimator(modal);
    manager.modals.push_back(reminder);
}

/// A rewarding panel listed by `state`.
void BuildRewardingPanel(SceneObject& root, const std::string& name, const Ref<Source::Ui::UiState>& state) {
    // A menu without this screen gets no panel for it, so a null state is a normal case and not an
    // error.
    if (!state) {
        return;
    }
    auto panel = BuildModalFrame(root, name, RewardingPanelSize);
    auto rewarding = panel->GetSceneObject().GetParent()->AddComponent<Source::Ui::RewardingPanel>();
    DressRewardingPanel(*rewarding, *panel);
    // Listed by the screen's state, not by the manager, so each screen opens its own copy and the
    // three never compete for one panel.
    state->additionalModals.push_back(rewarding);
}

/// A row of a rewarding panel: the reward's picture over its amount, on a pale tile; `icon` until the reward
/// names its own picture.
Engine::Template RewardRow(const char* name, UiIcon icon) {
    // The builder is stored in the template and runs after this function has returned, so it takes
    // `icon` by value.
    return Engine::Template(name, [icon](SceneObject& root) {
        auto rect = root.AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta(RowSize);
        auto tile = root.AddComponent<Engine::Image>();
        tile->SetColor(UiLook::Well);
        tile->SetCornerRadius(20);
        auto widget = root.AddComponent<Source::Ui::RewardWidget>();
        widget->rewardIcon = UiFactory::CreateIcon(root, "RewardIcon", icon, 140);
        // The picture hangs 24 below the tile's top and is 140 high, ending at 164; the amount
        // stands 20 above the bottom and is 60 high, starting at 170. The tile's 250 therefore
        // leaves 6 between them.
        Place(Rect(*widget->rewardIcon), {0.5f, 1}, {0, -24}, {140, 140});
        widget->amountText = HangarLabel(root, "AmountText", "", 48, FontFace::SansBold, UiLook::TextDark, {0.5f, 0},
                                         {0, 20}, {200, 60});
    });
}

/// The pictures the mapping and the authored rewards name, drawn as the interface's glyphs.
void AddRewardSprites() {
    auto& registry = Engine::VectorSpriteRegistry::Shared();
    const struct {
        const char* name;
        UiIcon icon;
    } sprites[] = {{"RewardCash", UiIcon::Coin},
                   {"RewardTokens", UiIcon::Token},
                   {"RewardCrate", UiIcon::Crate},
                   {"RewardAircraft", UiIcon::Plane},
                   {"RewardParts", UiIcon::Gear}};
    for (const auto& sprite : sprites) {
        // The flight icons register the cash and token pictures too, with the same glyphs. Testing
        // first makes the order of the two registrations irrelevant and lets this function run
        // more than once.
        if (!registry.Find(sprite.name)) {
            registry.Add(Engine::VectorSprite(sprite.name, Engine::UiIcons::Get(sprite.icon)->Shapes()));
        }
    }
}

} // namespace

// Fills a frame for any rewarding panel, the unclaimed-season one included, so a change here shows
// in all of them. `panel` has to be the frame made for `rewarding`, at RewardingPanelSize: the
// positions below are fixed numbers chosen for 1200 by 600.
void DressRewardingPanel(Source::Ui::RewardingPanel& rewarding, Engine::Image& panel) {
    SceneObject& object = panel.GetSceneObject();
    rewarding.rewardTypeMapping = Engine::Resources::Load<Source::Data::RewardTypeMapping>("Tables/RewardTypeMapping");
    HangarLabel(object, "Title", Translate("YOU RECEIVED"), UiLook::HeadingSize, FontFace::SansBold, UiLook::TextDark,
                {0.5f, 1}, {0, -44}, {1000, 70});
    auto rows = UiFactory::CreateRect(object, "RewardsLayoutGroup", {1100, RowSize.y});
    Place(*rows, {0.5f, 0.5f}, {0, 10}, {1100, RowSize.y});
    // Rows are added later by the panel's component, so their number isn't known here. Centring
    // keeps one row or four in the middle of the frame.
    auto layout = rows->GetSceneObject().AddComponent<Engine::HorizontalLayoutGroup>();
    layout->SetSpacing(28);
    layout->SetChildAlignment(Alignment::Center);
    rewarding.rewardsLayoutGroup = ObjectOf(*rows);
    rewarding.closePanelButton = HangarButton(object, "CloseButton", "COLLECT", ButtonStyle::Positive, {0.5f, 0},
                                              {0, 40}, {360, UiLook::ButtonHeight});
    const Ref<Source::Ui::RewardingPanel> target(rewarding);
    rewarding.closePanelButton->Clicked().Add([target] { target->ClosePanel(); });
}

// The manager's three screen states have to be set before this call: a state that is still null is
// taken as absent and silently gets no rewarding panel. Within the layer, later children are drawn
// above earlier ones, so the toast comes last to lie over the questions and rewards.
void BuildSharedModals(SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    auto layer = UiFactory::CreateRect(root, "SharedModals", {});
    layer->Stretch();
    // The order is set on the layer's canvas, so the modals inside are lifted above the menu's own
    // together, and they sort among themselves by the order in which they were made.
    layer->GetSceneObject().AddComponent<Engine::Canvas>()->SetSortingOrder(SharedModalOrder);
    SceneObject& area = layer->GetSceneObject();
    BuildRewardingPanel(area, "FlightSelectionRewardingPanel", manager.flightPlanSelectorState);
    BuildRewardingPanel(area, "ShopRewardingPanel", manager.shopState);
    BuildRewardingPanel(area, "SeasonPassRewardingPanel", manager.seasonPassState);
    BuildReminder(area, manager);
    BuildConfirmation(area, manager);
    BuildToast(area, manager);
}

void AddSaveLoadErrorPanel(SceneObject& modeRoot) {
    // Made as a child of the mode's object, it lives and is destroyed with the mode. It brings its
    // own scaler and canvas since nothing above it is known to provide them.
    SceneObject& root = *SceneObject::Create("SaveLoadErrorPanel", Ref<SceneObject>(modeRoot));
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::CanvasScaler>();
    root.AddComponent<Engine::Canvas>()->SetSortingOrder(SaveErrorOrder);
    auto errorPanel = root.AddComponent<Source::Ui::SaveLoadErrorPanel>();
    errorPanel->support = Engine::Resources::Load<Source::Data::SupportSettings>("Services/Support");
    // Created before the panel so that it lies behind it and covers the scene.
    UiFactory::CreateBackdrop(root);
    auto panel = UiFactory::CreatePanel(root, "Panel", {1100, 560});
    SceneObject& object = panel->GetSceneObject();
    HangarLabel(object, "Title", Translate("SAVE ERROR"), UiLook::HeadingSize, FontFace::SansBold, UiLook::Danger,
                {0.5f, 1}, {0, -60}, {1000, 64});
    errorPanel->errorDescription = HangarLabel(object, "ErrorDescription", "", 30, FontFace::Sans, UiLook::TextDark,
                                               {0.5f, 1}, {0, -150}, {1000, 260});
    errorPanel->errorDescription->SetAlignment(Alignment::Top);
    // Lets markup inside the message take effect instead of being shown as plain characters, so
    // text put into this label has to be written with that in mind.
    errorPanel->errorDescription->SetRichText(true);
    errorPanel->closeButton = HangarButton(object, "CloseButton", "CLOSE", ButtonStyle::Neutral, {0.5f, 0}, {-220, 40},
                                           {360, UiLook::ButtonHeight});
    // Both buttons are handed over without a click handler, unlike those of the menu's modals, so
    // connecting them is left to the component.
    errorPanel->sendEmailButton = HangarButton(object, "SendEmailButton", "SEND REPORT", ButtonStyle::Primary,
                                               {0.5f, 0}, {220, 40}, {360, UiLook::ButtonHeight});
    // Not drawn before its begin-play decides: the scene's first frame comes before it.
    root.SetActive(false);
}

// Rows for no particular type and for currency both begin with the coin; the other three begin
// with a glyph of their own. The names are the keys under which the rows are looked up, so
// renaming one means changing the reward table along with it.
void RegisterSharedModalTemplates() {
    AddRewardSprites();
    for (const char* name : {"RewardWidgetNone", "RewardWidgetCurrency"}) {
        Engine::TemplateLibrary::Register(RewardRow(name, UiIcon::Coin));
    }
    Engine::TemplateLibrary::Register(RewardRow("RewardWidgetCrate", UiIcon::Crate));
    Engine::TemplateLibrary::Register(RewardRow("RewardWidgetAircraft", UiIcon::Plane));
    Engine::TemplateLibrary::Register(RewardRow("RewardWidgetParts", UiIcon::Gear));
}

} // namespace Content::Templates::Ui
