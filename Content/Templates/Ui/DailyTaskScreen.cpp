/*
 * Builds the daily-task modal, the template for its rows and the badge on the button that leads to
 * it. The template must be registered before the modal is built, because the modal looks it up by
 * name and hands it to the board together with the empty list that holds the rows. Each row binds
 * its clicks to its own entry component, and the modal binds its buttons to the board. The
 * builders only lay out the widgets and fill in references; the texts and overlays that depend on
 * a task are left to those components.
 */
#include "Content/Templates/Ui/HangarWidgets.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Ui/MainMenu/DailyTaskEntry.h"
#include "Source/Ui/MainMenu/DailyTaskNotificationPresenter.h"
#include "Source/Ui/MainMenu/DailyTaskPanel.h"

namespace Content::Templates::Ui {

using Engine::Alignment;
using Engine::FontFace;
using Engine::Ref;
using Engine::SceneObject;
using Engine::UiFactory;
using Engine::UiLook;
using Source::Ui::MainMenu::DailyTaskEntry;
using Source::Ui::MainMenu::DailyTaskPanel;

namespace {

// Registration and lookup both use this name, so they cannot drift apart.
constexpr const char* EntryTemplate = "DailyTaskEntry";
constexpr Engine::Vec2 PanelSize{1000, 960};
constexpr Engine::Vec2 RowSize{900, 130};
constexpr float RowSpacing = 14;
constexpr Engine::Vec2 SwapSize{150, 76};
/// The reshuffle control's middle, from the row's right edge.
constexpr float SwapX = -24 - SwapSize.x / 2;

Engine::RectTransform& Rect(const Engine::Component& component) {
    return *Engine::RectTransform::Of(component.GetSceneObject());
}

// Wraps a component's object for the fields that hold whole objects, such as the overlays, so that
// switching one off takes its children with it.
Ref<SceneObject> ObjectOf(const Engine::Component& component) {
    return Ref<SceneObject>(component.GetSceneObject());
}

/// The ad's mark on the reshuffle control: a small dark tag on its corner.
Ref<SceneObject> AdTag(SceneObject& button) {
    auto tag = UiFactory::CreatePanel(button, "AdIcon", {56, 34});
    tag->SetCornerRadius(10);
    tag->SetShadow(std::nullopt);
    tag->SetColor(UiLook::TextDark);
    // The tag hangs over the button's corner, so neither it nor its text may catch taps meant for
    // the button.
    tag->SetRaycastTarget(false);
    Place(Rect(*tag), {1, 1}, {10, 12}, {56, 34});
    auto ad = HangarLabel(tag->GetSceneObject(), "Ad", "AD", 22, FontFace::SansBold, UiLook::TextLight, {0.5f, 0.5f},
                          {0, 0}, {56, 34});
    ad->SetRaycastTarget(false);
    return ObjectOf(*tag);
}

// Later children draw over earlier ones, so the order here matters: card, texts and button first,
// then the completed tint, and the lock last so that it covers everything.
void BuildEntry(SceneObject& root) {
    root.AddComponent<Engine::RectTransform>()->SetSizeDelta(RowSize);
    // The list's layout group works from the preferred size, so the row states its size here as
    // well as on its rect.
    root.AddComponent<Engine::LayoutElement>()->SetPreferredSize(RowSize);
    auto entry = root.AddComponent<DailyTaskEntry>();
    const Ref<DailyTaskEntry> target(entry);

    auto card = UiFactory::CreatePanel(root, "Card", RowSize);
    card->GetRectTransform().Stretch();
    card->SetColor(UiLook::Well);
    card->SetShadow(std::nullopt);
    card->SetCornerRadius(24);
    card->SetRaycastTarget(false);

    entry->description = HangarLabel(root, "Description", "", 30, FontFace::SansBold, UiLook::TextDark, {0, 0.5f},
                                     {28, 0}, {460, 110}, Alignment::Left);
    // Task texts vary in length: they wrap inside the 460 by 110 box, and shrink when wrapping is
    // not enough.
    entry->description->SetWrap(true);
    entry->description->SetShrinkToFit(true);
    entry->rewardText = HangarLabel(root, "RewardText", "", UiLook::BodySize, FontFace::SansBold, UiLook::TextDark,
                                    {1, 0.5f}, {-340, 0}, {90, 60}, Alignment::Right);
    auto star = UiFactory::CreateIcon(root, "RewardIcon", Engine::UiIcon::Star, 48);
    star->SetRaycastTarget(false);
    Place(Rect(*star), {1, 0.5f}, {-260, 0}, {48, 48});

    entry->refreshButton =
        HangarButton(root, "RefreshButton", "SWAP", Engine::ButtonStyle::Primary, {1, 0.5f}, {SwapX, 0}, SwapSize);
    BindClick(*entry->refreshButton, target, &DailyTaskEntry::OnShuffleTask);
    entry->adIcon = AdTag(entry->refreshButton->GetSceneObject());

    // Paid: the card turns green, with a tick where the reshuffle was.
    auto done = UiFactory::CreatePanel(root, "CompletedOverlay", RowSize);
    done->GetRectTransform().Stretch();
    // At 0.22 alpha the tint leaves the description and reward readable. It also leaves the
    // reshuffle button visible, so this overlay alone does not hide it.
    done->SetColor(Engine::Color::FromRgb(0x2EBD59, 0.22f));
    done->SetShadow(std::nullopt);
    done->SetCornerRadius(24);
    done->SetRaycastTarget(false);
    auto tick = UiFactory::CreateIcon(done->GetSceneObject(), "Tick", Engine::UiIcon::Tick, 64, UiLook::Positive);
    tick->SetRaycastTarget(false);
    // Uses the same SwapX as the button, -24 - 150 / 2 = -99, so resizing the button moves the
    // tick too.
    Place(Rect(*tick), {1, 0.5f}, {SwapX, 0}, {64, 64});
    entry->completedOverlay = ObjectOf(*done);

    // No task in the slot: the lock covers the whole row, the reshuffle included, and takes the tap to the shop.
    auto locked = UiFactory::CreatePanel(root, "TaskLockedOverlay", RowSize);
    locked->GetRectTransform().Stretch();
    locked->SetColor(Engine::Color::FromRgb(0x1B2430)); // opaque: nothing of the slot's controls shows through
    locked->SetShadow(std::nullopt);
    locked->SetCornerRadius(24);
    // The lock panel is itself the button, and unlike the card and the completed overlay it stays
    // a raycast target. That is what stops taps from reaching the reshuffle button beneath it.
    auto toShop = locked->GetSceneObject().AddComponent<Engine::Button>();
    toShop->SetTargetGraphic(locked);
    // No press offset, and full alpha even when disabled: a shifted or faded lock would uncover
    // the controls it hides. A press shows only as a tint.
    toShop->SetLook({.pressedOffset = 0, .pressedTint = UiLook::PressedTint, .disabledAlpha = 1});
    BindClick(*toShop, target, &DailyTaskEntry::OnGotToShop);
    HangarLabel(locked->GetSceneObject(), "LockedText", Translate("LOCKED"), 30, FontFace::SansBold, UiLook::TextLight,
                {0, 0.5f}, {28, 0}, {400, 60}, Alignment::Left)
        ->SetRaycastTarget(false);
    HangarLabel(locked->GetSceneObject(), "GoldPassText", Translate("GET GOLD PASS"), 30, FontFace::SansBold,
                UiLook::Warning, {1, 0.5f}, {-28, 0}, {420, 60}, Alignment::Right)
        ->SetRaycastTarget(false);
    entry->taskLockedOverlay = ObjectOf(*locked);
    // Both overlays start inactive, so a new row looks like an open task until its entry switches
    // one on.
    locked->GetSceneObject().SetActive(false);
    done->GetSceneObject().SetActive(false);
}

} // namespace

// Call this before BuildDailyTaskModal, which searches the library for the template while it
// builds.
void RegisterDailyTaskTemplates() {
    Engine::TemplateLibrary::Register(Engine::Template(EntryTemplate, BuildEntry));
}

void BuildDailyTaskModal(SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "DailyTaskPanel", PanelSize);
    // The board sits on the panel's parent, the frame, and not on the panel itself.
    auto board = panel->GetSceneObject().GetParent()->AddComponent<DailyTaskPanel>();
    const Ref<DailyTaskPanel> target(board);
    SceneObject& area = panel->GetSceneObject();
    HangarLabel(area, "Title", Translate("DAILY TASKS"), UiLook::HeadingSize, FontFace::SansBold, UiLook::TextDark,
                {0.5f, 1}, {0, -40}, {760, 80});
    auto close = UiFactory::CreateIconButton(area, "CloseButton", Engine::UiIcon::Close);
    Place(Rect(*close), {1, 1}, {-24, -24}, {88, 88});
    BindClick(*close, target, &DailyTaskPanel::OnClosePanelClick);

    HangarLabel(area, "NextTasksText", Translate("NEW TASKS IN"), 30, FontFace::SansBold, UiLook::TextMuted, {0.5f, 1},
                {-150, -130}, {400, 50}, Alignment::Right);
    // The caption and the countdown read as one line. The caption is 400 wide around -150 and ends
    // at 50, the countdown is 280 wide around 200 and starts at 60, and their alignments face each
    // other across that gap of 10.
    board->timeToNextTaskReset = HangarLabel(area, "TimeToNextTaskReset", "", 30, FontFace::SansBold, UiLook::Primary,
                                             {0.5f, 1}, {200, -130}, {280, 50}, Alignment::Left);

    // Room for four rows and the three gaps between them: 4 * 130 + 3 * 14 = 562. Starting 196
    // below the top, the list ends at 758 of the panel's 960, which leaves 202 for the button
    // underneath. A fifth row would need a taller panel.
    const float listHeight = 4 * RowSize.y + 3 * RowSpacing;
    auto list = UiFactory::CreateRect(area, "TaskRoot", {RowSize.x, listHeight});
    Place(*list, {0.5f, 1}, {0, -196}, {RowSize.x, listHeight});
    auto column = list->GetSceneObject().AddComponent<Engine::VerticalLayoutGroup>();
    column->SetSpacing(RowSpacing);
    column->SetChildAlignment(Alignment::Top);
    // Without forced expansion the rows keep their own size and gather at the top when there are
    // fewer than four.
    column->SetChildForceExpand(false, false);
    board->taskRoot = ObjectOf(*list);
    board->dailyTaskTemplate = Engine::TemplateLibrary::Find(EntryTemplate);

    auto refresh = HangarButton(area, "RefreshTasksButton", "NEW TASKS", Engine::ButtonStyle::Warning, {0.5f, 0},
                                {0, 36}, {460, UiLook::ButtonHeight});
    BindClick(*refresh, target, &DailyTaskPanel::OnRefreshTasksButtonClick);
    // The price sits on the button's right: a token and the amount, which the board colours.
    auto label = refresh->GetSceneObject().GetComponentInChildren<Engine::Label>(true);
    label->GetRectTransform().Stretch({24, 0}, {150, 0});
    auto token = UiFactory::CreateIcon(refresh->GetSceneObject(), "TokenIcon", Engine::UiIcon::Token, 44);
    token->SetRaycastTarget(false);
    Place(Rect(*token), {1, 0.5f}, {-108, 0}, {44, 44});
    // The amount comes from the board's own cost field, so the board must exist first. The text is
    // written once here and does not follow later changes to that field by itself.
    board->requiredTokensAmount = HangarLabel(
        refresh->GetSceneObject(), "RequiredTokensAmount", std::to_string(board->shuffleTaskTokenCost),
        UiLook::BodySize, FontFace::SansBold, UiLook::TextLight, {1, 0.5f}, {-24, 0}, {70, 60}, Alignment::Right);
    board->requiredTokensAmount->SetRaycastTarget(false);
    manager.modals.push_back(board);
}

// Adds a round red dot, 34 across with a radius of 17, overhanging the button's top right corner.
// It ignores raycasts so that taps there are not taken from the button.
void AddDailyTaskBadge(Engine::Button& tasksButton) {
    auto badge = UiFactory::CreatePanel(tasksButton.GetSceneObject(), "DailyTaskNotification", {34, 34});
    badge->SetColor(UiLook::Danger);
    badge->SetCornerRadius(17);
    badge->SetShadow(std::nullopt);
    badge->SetRaycastTarget(false);
    Place(badge->GetRectTransform(), {1, 1}, {6, 6}, {34, 34});
    // The presenter lives on the button and not on the badge, so hiding the badge does not
    // deactivate the component that has to show it again.
    tasksButton.GetSceneObject()
        .AddComponent<Source::Ui::MainMenu::DailyTaskNotificationPresenter>()
        ->notificationObject = ObjectOf(*badge);
}

} // namespace Content::Templates::Ui
