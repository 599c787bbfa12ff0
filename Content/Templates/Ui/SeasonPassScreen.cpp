/*
 * Builds the season pass screen, the popup for last season's unclaimed rewards and the badge on
 * the season button. The screen is a scrolling track of reward rows between a timer, a gold pass
 * button and column heads, each placed once for landscape and once for upright. The rows are not
 * made with the screen: it passes the row template to SeasonPassState along with the list that
 * holds them. RegisterSeasonPassTemplates must therefore run before BuildSeasonPassState, which
 * looks that template up by name.
 */
#include "Content/Templates/Ui/HangarWidgets.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Content/Templates/Ui/SharedModals.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/AnimationClip.h"
#include "Engine/Ui/Animator.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/OrientedLayout.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Ui/MainMenu/SeasonPassRewardNotificationPresenter.h"
#include "Source/Ui/MainMenu/SeasonPassRewardSegment.h"
#include "Source/Ui/MainMenu/SeasonPassState.h"
#include "Source/Ui/MainMenu/UnclaimedSeasonRewardingPanel.h"
#include "Source/Ui/RewardDescription.h"
#include "Source/Ui/Widgets/RectScroller.h"

#include <tuple>

namespace Content::Templates::Ui {

using Engine::FontFace;
using Engine::Ref;
using Engine::SceneObject;
using Engine::UiFactory;
using Engine::UiIcon;
using Engine::UiLook;
using Source::Ui::MainMenu::SeasonPassReward;
using Source::Ui::MainMenu::SeasonPassRewardSegment;
using Source::Ui::MainMenu::SeasonPassState;

namespace {

// Used for both registering and finding the row template, so the two can't drift apart.
constexpr const char* SegmentTemplate = "SeasonPassRewardSegment";
constexpr float TrackWidth = 1000;
constexpr Engine::Vec2 RowSize{TrackWidth, 150};
constexpr Engine::Vec2 SlotSize{280, 130};
/// The scroll view's list: its padding and the step from one row to the next.
constexpr float TrackPadding = 16;
// 150 + 16 = 166. The scroller's gap on top is reckoned from this, so it has to match the spacing
// that the list really uses.
constexpr float RowPitch = RowSize.y + 16;
/// The slots' middles, from the row's middle.
constexpr float FreeColumn = 20;
// With slots of 280 the free one covers -120 to 160 and the gold one 190 to 470, 30 apart and
// inside the row's half width of 500. The space left of -120 is for the star and the progress.
constexpr float GoldColumn = 330;
/// Where the track begins below the frame's top: beside the gold-pass button in landscape, under it upright.
constexpr float TrackTopLandscape = -200;
// The column heads start at this height and the track 44 below it, so a change moves both
// together.
constexpr float TrackTopUpright = -316;
/// Gold rewards sit on a warm tile, free ones on the plain well.
constexpr Engine::Color GoldTile = Engine::Color::FromRgb(0xFCEBC2);

Engine::RectTransform& Rect(const Engine::Component& component) {
    return *Engine::RectTransform::Of(component.GetSceneObject());
}

// For the fields that switch a whole object on or off rather than use one of its components.
Ref<SceneObject> ObjectOf(const Engine::Component& component) {
    return Ref<SceneObject>(component.GetSceneObject());
}

/// The crate's name bubble over a slot, hidden until "Show" pops it up for a moment.
Ref<Source::Ui::RewardDescription> BuildDescription(SceneObject& slot) {
    auto bubble = UiFactory::CreatePanel(slot, "RewardDescription", {280, 64});
    bubble->SetColor(UiLook::TextDark);
    bubble->SetCornerRadius(32);
    bubble->SetRaycastTarget(false);
    // Hung from the slot's top edge and raised by 30, so the bubble reaches 30 above the slot and
    // 34 into it.
    Place(bubble->GetRectTransform(), {0.5f, 1}, {0, 30}, {280, 64});
    auto group = bubble->GetSceneObject().AddComponent<Engine::CanvasGroup>();
    // Hidden through its alpha and not by deactivating it, since the animator that has to bring it
    // back sits on the same object.
    group->SetAlpha(0);
    auto description = bubble->GetSceneObject().AddComponent<Source::Ui::RewardDescription>();
    description->descText = HangarLabel(bubble->GetSceneObject(), "DescText", "", 28, FontFace::SansBold,
                                        UiLook::TextLight, {0.5f, 0.5f}, {0, 0}, {260, 56});
    description->animator = bubble->GetSceneObject().AddComponent<Engine::Animator>();
    // Holds the alpha at 0, so that the bubble stays out of sight for as long as this state lasts.
    Engine::AnimationClip hidden(0.1f);
    hidden.AddTrack(Engine::AnimationCurve({{0, 0}, {0.1f, 0}}), Engine::AnimationClip::Alpha(group));
    // Fades in within 0.15 seconds, stays full until 1.7 and is gone at 2.0, the clip's full
    // length.
    Engine::AnimationClip show(2.0f);
    show.AddTrack(Engine::AnimationCurve({{0, 0}, {0.15f, 1}, {1.7f, 1}, {2.0f, 0}}),
                  Engine::AnimationClip::Alpha(group));
    description->animator->AddState("Hidden", std::move(hidden));
    description->animator->AddState("Show", std::move(show));
    description->animator->AddTransition(
        "Hidden", "Show", {Engine::Animator::Condition::Trigger(Source::Ui::RewardDescription::ShowTrigger)});
    // Show also leads to itself, so that another tap while the bubble is up starts the clip over
    // instead of being held until its end.
    description->animator->AddTransition(
        "Show", "Show", {Engine::Animator::Condition::Trigger(Source::Ui::RewardDescription::ShowTrigger)});
    // The way back needs no trigger: the bubble returns to Hidden by itself when the clip has run
    // out.
    description->animator->AddTransition("Show", "Hidden", {Engine::Animator::Condition::AtEnd()});
    return description;
}

/// One reward slot: the picture (a button while locked), its amount, and the lock, claim button and check mark
/// over it.
Ref<SeasonPassReward> BuildSlot(SceneObject& row, const std::string& name, float x, Engine::Color tileColor) {
    // Children are drawn in the order they are made, so the order below matters: tile, lock,
    // picture, amount, claim button, check mark and last the bubble, which has to lie over them
    // all.
    auto tile = UiFactory::CreatePanel(row, name, SlotSize);
    tile->SetColor(tileColor);
    tile->SetShadow(std::nullopt);
    tile->SetCornerRadius(20);
    Place(tile->GetRectTransform(), {0.5f, 0.5f}, {x, 0}, SlotSize);
    SceneObject& object = tile->GetSceneObject();
    auto slot = object.AddComponent<SeasonPassReward>();

    // The lock dims the slot; the picture, made after it, stays tappable above it.
    auto lock = UiFactory::CreatePanel(object, "Lock", SlotSize);
    lock->SetColor(Engine::Color::FromRgb(0x1B2430, 0.35f));
    lock->SetShadow(std::nullopt);
    lock->SetCornerRadius(20);
    // Without this the lock would take the taps meant for what lies beneath it.
    lock->SetRaycastTarget(false);
    lock->GetRectTransform().Stretch();
    // The word sits in the right half, where the claim button and the check mark go too. The three
    // are alternatives: a slot is locked, claimable or claimed.
    HangarLabel(lock->GetSceneObject(), "LockedText", Translate("LOCKED"), 26, FontFace::SansBold, UiLook::TextLight,
                {0.5f, 0.5f}, {68, 0}, {130, 40});
    slot->lockObject = ObjectOf(*lock);
    const Engine::Vec2 middle{0.5f, 0.5f};
    auto picture = UiFactory::CreateRect(object, "RewardButton", {96, 96});
    Place(*picture, middle, {-70, 12}, {96, 96});
    // The image and the button share one object, so the picture itself is what gets tapped.
    slot->rewardImage = picture->GetSceneObject().AddComponent<Engine::Image>();
    slot->rewardImage->SetPreserveAspect(true);
    slot->rewardButton = picture->GetSceneObject().AddComponent<Engine::Button>();
    // The picture answers taps only while locked; claimable and claimed, it still shows at full strength.
    slot->rewardButton->SetLook({.pressedOffset = 0, .pressedTint = UiLook::PressedTint, .disabledAlpha = 1});
    const Ref<SeasonPassReward> target(slot);
    slot->rewardButton->Clicked().Add([target] { target->OnRewardClicked(); });
    slot->amountText =
        HangarLabel(object, "AmountText", "", 30, FontFace::SansBold, UiLook::TextDark, middle, {-70, -46}, {140, 36});

    // Covers 4 to 132 right of the middle, clear of the picture on the left and inside the slot's
    // half width of 140.
    slot->claimButton =
        HangarButton(object, "ClaimButton", "CLAIM", Engine::ButtonStyle::Positive, middle, {68, 0}, {128, 76});
    slot->claimButton->Clicked().Add([target] { target->OnRewardClaimClicked(); });
    auto tick = UiFactory::CreateIcon(object, "CheckMark", UiIcon::Tick, 64, UiLook::Positive);
    Place(Rect(*tick), middle, {68, 0}, {64, 64});
    slot->checkMark = ObjectOf(*tick);
    slot->rewardDescription = BuildDescription(object);
    return slot;
}

// The builder behind the row template. It starts from a bare root, so it adds the RectTransform
// itself before placing anything on it.
void BuildSegment(SceneObject& root) {
    root.AddComponent<Engine::RectTransform>()->SetSizeDelta(RowSize);
    // The preferred size tells the surrounding list how much room the row wants; the size set
    // above is the row's own.
    root.AddComponent<Engine::LayoutElement>()->SetPreferredSize(RowSize);
    auto segment = root.AddComponent<SeasonPassRewardSegment>();
    segment->sliderBenchmark = 0.2f;

    auto mark = UiFactory::CreateIcon(root, "PointImage", UiIcon::Star, 60);
    Place(Rect(*mark), {0, 0.5f}, {30, 22}, {60, 60});
    segment->pointImage = mark;
    // Both looks of the star are handed over, so the segment can swap the picture when the level
    // is reached.
    segment->enabledPointSprite = Engine::UiIcons::Get(UiIcon::Star);
    segment->disabledPointSprite = Engine::UiIcons::Get(UiIcon::StarEmpty);
    segment->progressText = HangarLabel(root, "ProgressText", "", 34, FontFace::SansBold, UiLook::TextDark, {0, 0.5f},
                                        {200, 24}, {160, 48}, Engine::Alignment::Left);
    segment->progressSlider = HangarBar(root, "ProgressSlider", {0, 0.5f}, {150, -36}, {250, 28});

    // The two slots differ only in column and tile colour; the lock, claim button and bubble come
    // from the same builder.
    segment->freeReward = BuildSlot(root, "FreeReward", FreeColumn, UiLook::Well);
    segment->goldenReward = BuildSlot(root, "GoldenReward", GoldColumn, GoldTile);
}

} // namespace

// Builds the frame first, then the state component on it, since the listeners below call into that
// state. The parts whose place depends on the orientation are all entered in one OrientedLayout on
// the frame.
Engine::Ref<Source::Ui::UiState> BuildSeasonPassState(Engine::SceneObject& parent) {
    auto object = BuildStateFrame(parent, "SeasonPassState", "SEASON PASS");
    auto state = object->AddComponent<SeasonPassState>();
    state->ComponentTick().SetStartWithTickEnabled(true); // the timer and the season's end, every frame
    state->maxTimerSlot = 3;
    const Ref<SeasonPassState> target(state);

    auto back = UiFactory::CreateIconButton(*object, "CloseButton", UiIcon::Back);
    Place(Rect(*back), {0, 1}, {UiLook::SafeMargin, -36}, {88, 88});
    back->Clicked().Add([target] { target->OnClose(); });

    // Landscape: the timer and the gold pass in the margins beside the track; upright: stacked under the title.
    auto layout = object->AddComponent<Engine::OrientedLayout>();
    const Engine::Vec2 top{0.5f, 1};
    const Engine::Vec2 topLeft{0, 1};
    const Engine::Vec2 topRight{1, 1};
    auto timer =
        HangarLabel(*object, "TimerText", "", 36, FontFace::SansBold, UiLook::TextDark, top, {0, -120}, {360, 50});
    // The first placement is for landscape, the second for upright. The upright one repeats the
    // values the label was built with.
    layout->Place(Rect(*timer), {topRight, topRight, topRight, {-UiLook::SafeMargin - 60, -220}, {360, 50}},
                  {top, top, top, {0, -120}, {360, 50}});
    state->timerText = timer;

    constexpr Engine::Vec2 PassSize{400, 88};
    auto activate = HangarButton(*object, "GoldenPassActivate", "GET GOLD PASS", Engine::ButtonStyle::Warning, top,
                                 {0, -176}, PassSize);
    activate->Clicked().Add([target] { target->OnGoldenPassClicked(); });
    auto activated = HangarLabel(*object, "GoldenPassActivated", Translate("GOLD PASS ACTIVE"), 38, FontFace::SansBold,
                                 UiLook::Warning, top, {0, -176}, PassSize);
    // The label stands in for the button once the pass is owned. Hidden at first, so that the two
    // don't show on top of each other.
    activated->GetSceneObject().SetActive(false);
    // Button and label get the same pair of placements, so changing one for the other doesn't move
    // anything in either orientation.
    for (Engine::RectTransform* rect : {&Rect(*activate), &Rect(*activated)}) {
        layout->Place(*rect, {topLeft, topLeft, topLeft, {UiLook::SafeMargin + 16, -212}, PassSize},
                      {top, top, top, {0, -176}, PassSize});
    }
    state->goldenPassActivate = ObjectOf(*activate);
    state->goldenPassActivated = ObjectOf(*activated);

    // Column heads over the track.
    for (const auto& [name, term, x, color] : {std::tuple{"FreeHeading", "FREE", FreeColumn, UiLook::TextMuted},
                                               std::tuple{"GoldHeading", "GOLD", GoldColumn, UiLook::Warning}}) {
        // The x is the slots' own column. It fits because the track is centred in the frame, so
        // the row's middle and the frame's middle coincide.
        auto heading = HangarLabel(*object, name, Translate(term), 30, FontFace::SansBold, color, top,
                                   {x, TrackTopLandscape}, {280, 40});
        // Only the height differs between the orientations. The head is 40 tall and the track
        // starts 44 below the head's top, which leaves 4 between them.
        layout->Place(Rect(*heading), {top, top, top, {x, TrackTopLandscape}, {280, 40}},
                      {top, top, top, {x, TrackTopUpright}, {280, 40}});
    }

    // The height of 400 is only a start value; the layout sets the size for both orientations
    // below.
    auto scroll = UiFactory::CreateScrollView(*object, "Track", {TrackWidth + 32, 400});
    const Engine::Vec2 bottom{0.5f, 0};
    // 32 more than a row: the list's padding of 16 on each side.
    const float width = TrackWidth + 32;
    // Anchored to both bottom and top, so the height is the frame's plus a negative amount. In
    // landscape that is -200 - 44 - 8 = -252: a frame 1000 tall gives a track of 748 that starts
    // 244 below the top and ends 8 above the bottom. Upright the amount is -368.
    layout->Place(Rect(*scroll), {bottom, top, top, {0, TrackTopLandscape - 44}, {width, TrackTopLandscape - 44 - 8}},
                  {bottom, top, top, {0, TrackTopUpright - 44}, {width, TrackTopUpright - 44 - 8}});
    state->rewardsLayoutGroup = Ref<SceneObject>(scroll->GetContent()->GetSceneObject());
    // Looked up once here and kept by the state, which needs it for each row it adds.
    state->rewardSegmentTemplate = Engine::TemplateLibrary::Find(SegmentTemplate);

    // Moves the track to a given row. Its gap on top comes to 16 + 166 + 75 = 257, the middle of
    // the second row counted from the top of the list.
    auto scroller = scroll->GetSceneObject().AddComponent<Source::Ui::Widgets::RectScroller>();
    scroller->scrollRect = scroll;
    scroller->scrollbar = scroll->GetViewport();
    scroller->scrollContent = scroll->GetContent();
    // The level in progress comes one whole row below the top, so that the level reached before it, whose
    // rewards wait to be claimed, shows whole above it.
    scroller->spaceGapOnTop = TrackPadding + RowPitch + RowSize.y / 2;
    state->rectScroller = scroller;
    // The reward icons fly to the timer's label, so the target moves with it when the orientation
    // changes.
    state->flyerTarget = ObjectOf(*timer);
    return state;
}

void BuildUnclaimedSeasonPanel(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "UnclaimedSeasonRewardingPanel", RewardingPanelSize);
    auto popup =
        panel->GetSceneObject().GetParent()->AddComponent<Source::Ui::MainMenu::UnclaimedSeasonRewardingPanel>();
    // The shared dressing gives this popup the common look of the rewarding panels, so it must be
    // built in RewardingPanelSize. Only the subtitle below is its own.
    DressRewardingPanel(*popup, *panel);
    HangarLabel(panel->GetSceneObject(), "Subtitle", Translate("LAST SEASON REWARDS"), 30, FontFace::SansBold,
                UiLook::TextMuted, {0.5f, 1}, {0, -112}, {1000, 44});
    manager.modals.push_back(popup);
}

void AddSeasonPassBadge(Engine::Button& seasonButton) {
    auto badge = UiFactory::CreatePanel(seasonButton.GetSceneObject(), "SeasonRewardNotification", {34, 34});
    badge->SetColor(UiLook::Danger);
    badge->SetCornerRadius(17);
    badge->SetShadow(std::nullopt);
    badge->SetRaycastTarget(false);
    // Set 6 beyond the button's top right corner in both directions, so the badge sticks out over
    // the edge.
    Place(badge->GetRectTransform(), {1, 1}, {6, 6}, {34, 34});
    // The presenter sits on the button, not on the badge: it has to stay active while the badge it
    // controls is switched off.
    seasonButton.GetSceneObject()
        .AddComponent<Source::Ui::MainMenu::SeasonPassRewardNotificationPresenter>()
        ->notificationObject = ObjectOf(*badge);
}

void RegisterSeasonPassTemplates() {
    // Registers the builder under the name; no row is built by this file's own calls to
    // BuildSegment.
    Engine::TemplateLibrary::Register(Engine::Template(SegmentTemplate, BuildSegment));
}

} // namespace Content::Templates::Ui
