/*
 * Builds the windows that present crate rewards: a full-screen crate opening with its animation,
 * cards and summary, and a plainer panel that sets won parts beside an aircraft's progress. The
 * builders only create widgets and store references to them in the components from
 * Source::Ui::Crates, which fill in the texts and drive the show afterwards. BuildCrateDrawManager
 * ties the opening together: BuildCrate hands back the body and lid, BuildCrateShow animates them,
 * and the controller is then linked to the manager. Creation order matters throughout, because
 * later siblings lie over earlier ones. RegisterCrateTemplates has to run before BuildCrateModals,
 * which looks up the summary card's template.
 */
#include "Content/Templates/Ui/CrateOpeningScreen.h"

#include "Content/Templates/Ui/HangarWidgets.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Audio/SoundLibrary.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/Animator.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/GridLayoutGroup.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Ui/Crates/AircraftPartsRewardingPanel.h"
#include "Source/Ui/Crates/CrateAnimatorController.h"
#include "Source/Ui/Crates/CrateDrawManager.h"
#include "Source/Ui/Crates/DrawDetailsUi.h"
#include "Source/Ui/Crates/OpenCrateUi.h"
#include "Source/Ui/Crates/PartsAssignmentToAircraftCraftUi.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace Content::Templates::Ui {

using Engine::Alignment;
using Engine::AnimationClip;
using Engine::AnimationCurve;
using Engine::FontFace;
using Engine::UiFactory;
using Engine::UiLook;
using namespace Source::Ui::Crates;

namespace {

// Key shared by the registration and the lookup in BuildCrateDrawManager; both go through this
// constant so that they can't drift apart.
constexpr const char* SummaryCardTemplate = "CrateSummaryCard";
/// The crate's box in the epic rarity colour, its lid a shade darker.
constexpr Engine::Color CrateColor = Engine::Color::FromRgb(0x8B5CF6);
// The low alpha is meant for stacking: BuildCrate lays three discs of this colour over one
// another.
constexpr Engine::Color GlowColor = Engine::Color::FromRgb(0xFFE9A8, 0.22f);
// Also the reference for BuildCard's scaling: a card of this height gets a unit of exactly 1, so
// the sizes written there are the ones seen on the large card.
constexpr Engine::Vec2 CardSize{420, 500};
// Serves both as the template's root size and as the grid's cell size, so the content laid out by
// BuildCard fits the cell it lands in.
constexpr Engine::Vec2 SummaryCardSize{220, 270};

// The component's object must already have a RectTransform, since the result is dereferenced
// without a test.
Engine::RectTransform& Rect(const Engine::Component& component) {
    return *Engine::RectTransform::Of(component.GetSceneObject());
}

// Turns a component into a reference to its whole object, for the fields that show and hide a
// widget together with its children.
Engine::Ref<Engine::SceneObject> ObjectOf(const Engine::Component& component) {
    return Engine::Ref<Engine::SceneObject>(component.GetSceneObject());
}

// A flat, shadowless rectangle placed in its parent. A radius of half the side makes a disc, as
// with the 64 by 64 level badge and its radius of 32.
Engine::Ref<Engine::Image> Box(Engine::SceneObject& parent, const std::string& name, Engine::Color color,
                               Engine::Vec2 anchor, Engine::Vec2 position, Engine::Vec2 size, float radius) {
    auto box = UiFactory::CreatePanel(parent, name, size);
    box->SetColor(color);
    box->SetShadow(std::nullopt);
    box->SetCornerRadius(radius);
    Place(box->GetRectTransform(), anchor, position, size);
    return box;
}

/// A draw's card: white, the aircraft over the parts it won; `size` scales the type.
void BuildCard(DrawDetailsUi& card, Engine::Vec2 size) {
    // Scales by height alone: the summary card gives 270 / 500 = 0.54, so the 72-point number
    // becomes about 39 and the 56-unit icon about 30. Widths taken from size.x follow the card's
    // real width instead.
    const float unit = size.y / CardSize.y;
    Engine::SceneObject& object = card.GetSceneObject();
    Box(object, "Band", UiLook::Primary, {0.5f, 1}, {0, 0}, {size.x, 18 * unit}, 9 * unit);
    // The picture and the number start empty; they are kept in the card's fields so that a draw's
    // result can be filled in later.
    card.aircraftImage =
        HangarPicture(object, "AircraftImage", "", {0.5f, 1}, {0, -40 * unit}, {size.x - 40 * unit, size.y * 0.5f});
    auto crate = UiFactory::CreateIcon(object, "PartsIcon", Engine::UiIcon::Crate, 56 * unit);
    Place(Rect(*crate), {0.5f, 0}, {-70 * unit, 70 * unit}, {56 * unit, 56 * unit});
    card.numberOfPartsWonText =
        HangarLabel(object, "NumberOfPartsWonText", "", 72 * unit, FontFace::SansBold, UiLook::Positive, {0.5f, 0},
                    {60 * unit, 60 * unit}, {200 * unit, 90 * unit}, Alignment::Left);
}

// Adds a card as a panel under the parent, for cards that exist from the start. The summary's
// cards come from the template instead, and both share BuildCard for their content.
Engine::Ref<DrawDetailsUi> BuildCardObject(Engine::SceneObject& parent, const std::string& name, Engine::Vec2 anchor,
                                           Engine::Vec2 position, Engine::Vec2 size) {
    auto panel = UiFactory::CreatePanel(parent, name, size);
    Place(panel->GetRectTransform(), anchor, position, size);
    auto card = panel->GetSceneObject().AddComponent<DrawDetailsUi>();
    BuildCard(*card, size);
    return card;
}

// Builds the aircraft's side of a reward: name, level, parts bar and the notices that may follow.
// All its texts that depend on the aircraft are left empty, and the card itself is returned
// active, so a caller that wants it hidden must do that.
Engine::Ref<PartsAssignmentToAircraftCraftUi> BuildProgressCard(Engine::SceneObject& parent, Engine::Vec2 anchor,
                                                                Engine::Vec2 position) {
    constexpr Engine::Vec2 Size{600, 300};
    auto panel = UiFactory::CreatePanel(parent, "PartsAssignmentToAircraftCraftUi", Size);
    Place(panel->GetRectTransform(), anchor, position, Size);
    auto card = panel->GetSceneObject().AddComponent<PartsAssignmentToAircraftCraftUi>();
    Engine::SceneObject& object = panel->GetSceneObject();
    card->aircraftNameText = HangarLabel(object, "AircraftNameText", "", 44, FontFace::SansBold, UiLook::TextDark,
                                         {0, 1}, {110, -30}, {460, 60}, Alignment::Left);
    auto level = Box(object, "Level", UiLook::Well, {0, 1}, {30, -26}, {64, 64}, 32);
    card->aircraftCurrentLevelText = HangarLabel(level->GetSceneObject(), "AircraftCurrentLevelText", "", 36,
                                                 FontFace::SansBold, UiLook::TextDark, {0.5f, 0.5f}, {0, 0}, {64, 64});
    // A padlock: its shackle, the hole through it, and its body over the shackle's foot.
    card->levelZeroLock =
        Box(level->GetSceneObject(), "LevelZeroLock", UiLook::TextMuted, {0.5f, 0.5f}, {0, 6}, {24, 28}, 12);
    // The hole takes the badge's own colour, so it looks cut through the shackle. Hole and body
    // are children of the shackle, so switching levelZeroLock on or off takes the whole padlock
    // along.
    Box(card->levelZeroLock->GetSceneObject(), "Hole", UiLook::Well, {0.5f, 0.5f}, {0, 2}, {12, 18}, 6);
    Box(card->levelZeroLock->GetSceneObject(), "Body", UiLook::TextMuted, {0.5f, 0.5f}, {0, -14}, {32, 24}, 5);

    auto track = Box(object, "Track", UiLook::Well, {0, 0.5f}, {30, -10}, {420, 40}, 20);
    auto fill = Box(track->GetSceneObject(), "CollectedRewardFillingImage",
                    PartsAssignmentToAircraftCraftUi::ProgressColor, {0, 0.5f}, {0, 0}, {420, 40}, 20);
    // Progress is shown by filling part of the image from side to side rather than by resizing it,
    // so the rect can stay stretched over the whole track.
    fill->SetFillMethod(Engine::FillMethod::Horizontal);
    fill->GetRectTransform().Stretch();
    card->collectedRewardFillingImage = fill;
    // The collected number is aligned right, towards the slash, and the required one left, away
    // from it, so a count such as 7/10 stays together however many digits either side has.
    card->collectedPartsText = HangarLabel(object, "CollectedPartsText", "", 36, FontFace::SansBold, UiLook::TextDark,
                                           {1, 0.5f}, {-88, -10}, {70, 50}, Alignment::Right);
    HangarLabel(object, "Of", "/", 36, FontFace::SansBold, UiLook::TextMuted, {1, 0.5f}, {-68, -10}, {20, 50});
    card->requiredPartsText = HangarLabel(object, "RequiredPartsText", "", 36, FontFace::SansBold, UiLook::TextMuted,
                                          {1, 0.5f}, {-2, -10}, {64, 50}, Alignment::Left);

    // This notice and the upgrade one occupy the same spot, so showing both at once would print
    // one over the other.
    card->readyToUnlock =
        ObjectOf(*HangarLabel(object, "ReadyToUnlock", Translate("READY TO UNLOCK"), 34, FontFace::SansBold,
                              PartsAssignmentToAircraftCraftUi::ReadyToUnlockColor, {0.5f, 0}, {0, 30}, {540, 50}));
    card->readyToUpgradedText =
        ObjectOf(*HangarLabel(object, "ReadyToUpgradedText", Translate("READY TO UPGRADE"), 34, FontFace::SansBold,
                              UiLook::Primary, {0.5f, 0}, {0, 30}, {540, 50}));
    auto arrow = UiFactory::CreateIcon(object, "UpgradeNotificationImage", Engine::UiIcon::Star, 44, UiLook::Warning);
    Place(Rect(*arrow), {1, 1}, {-24, -24}, {44, 44});
    card->upgradeNotificationImage = ObjectOf(*arrow);
    // Notices start hidden, so a card with no data yet promises nothing.
    card->readyToUnlock->SetActive(false);
    card->readyToUpgradedText->SetActive(false);
    card->upgradeNotificationImage->SetActive(false);
    return card;
}

/// The crate: a chunky box with its lid, the glow behind it and the count of draws left on its front.
Engine::Ref<OpenCrateUi> BuildCrate(Engine::SceneObject& parent, Engine::SceneObject& titleRow,
                                    CrateDrawManager& manager, Engine::Ref<Engine::RectTransform>& body,
                                    Engine::Ref<Engine::RectTransform>& lid) {
    // The holder stays still while the intro moves the body inside it, which leaves the glow in
    // place behind the falling crate.
    auto holder = UiFactory::CreateRect(parent, "Crate", {360, 360});
    Place(*holder, {0.5f, 0.5f}, {0, -60}, {360, 360});
    Engine::SceneObject& crate = holder->GetSceneObject();
    auto ui = crate.AddComponent<OpenCrateUi>();

    // Rings of warm light, fainter outwards.
    auto glow = Box(crate, "GlowingObjects", GlowColor, {0.5f, 0.5f}, {0, 20}, {620, 620}, 310);
    // The discs overlap, so the light builds up towards the middle: coverage is 0.22 in the outer
    // ring, about 0.39 where two overlap and about 0.53 where all three do.
    Box(glow->GetSceneObject(), "Inner", GlowColor, {0.5f, 0.5f}, {0, 0}, {460, 460}, 230);
    Box(glow->GetSceneObject(), "Core", GlowColor, {0.5f, 0.5f}, {0, 0}, {300, 300}, 150);
    ui->glowingObjectsParent = ObjectOf(*glow);

    // Added after the glow so that it's drawn in front. Its resting height of 0 is also where the
    // intro's last key leaves it.
    auto bodyBox = Box(crate, "Body", CrateColor, {0.5f, 0.5f}, {0, 0}, {300, 220}, 26);
    bodyBox->SetBottomEdge(14, UiLook::Darker(CrateColor));
    body = Engine::Ref<Engine::RectTransform>(bodyBox->GetRectTransform());
    auto bandColor = UiLook::Darker(CrateColor, 0.62f);
    Box(bodyBox->GetSceneObject(), "BandLeft", bandColor, {0, 0.5f}, {40, 0}, {34, 220}, 8);
    Box(bodyBox->GetSceneObject(), "BandRight", bandColor, {1, 0.5f}, {-40, 0}, {34, 220}, 8);
    // The lid is a child of the body, so it falls, bounces and scales with it, and the intro needs
    // to move it only for the opening. Its height of 40 matches the first key of its track; change
    // both together or the lid will jump when the clip starts.
    auto lidBox =
        Box(bodyBox->GetSceneObject(), "Lid", UiLook::Darker(CrateColor, 0.85f), {0.5f, 1}, {0, 40}, {340, 70}, 22);
    lid = Engine::Ref<Engine::RectTransform>(lidBox->GetRectTransform());

    auto count = BuildPill(bodyBox->GetSceneObject(), "DrawCount", 120);
    Place(*count, {0.5f, 0.5f}, {0, -10}, {120, 72});
    ui->drawCount = ObjectOf(*count);
    // The count sits on the crate's front but belongs to the manager, which is why the manager is
    // passed in here.
    manager.remainingDrawsNumber = HangarLabel(count->GetSceneObject(), "RemainingDrawsNumber", "", 44,
                                               FontFace::SansBold, UiLook::TextDark, {0.5f, 0.5f}, {0, 0}, {120, 72});

    // This icon lives in the title row, not under the crate, so it can be shown without it. It
    // must be created before the heading's text, as the row lays out its children in order.
    auto summary = UiFactory::CreateIcon(titleRow, "SummaryImage", Engine::UiIcon::Crate, 96);
    // The row controls its children's widths, so the icon states the width it wants.
    summary->GetSceneObject().AddComponent<Engine::LayoutElement>()->SetPreferredSize({96, 96});
    ui->summaryImage = ObjectOf(*summary);
    summary->GetSceneObject().SetActive(false);
    return ui;
}

// Builds a curve from pairs of time and value, listed in order of time.
AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve curve;
    for (const auto& [time, value] : keys) {
        curve.AddKey(time, value);
    }
    return curve;
}

/// The show: the crate flies in, falls, hits the ground and opens, then deals the first card; each tap deals
/// the next. Two card states take turns, as a state is never re-entered from itself.
void BuildCrateShow(Engine::SceneObject& crate, const Engine::Ref<Engine::RectTransform>& body,
                    const Engine::Ref<Engine::RectTransform>& lid, const Engine::Ref<DrawDetailsUi>& card) {
    auto animator = crate.AddComponent<Engine::Animator>();
    // The clip outlasts its last event, at 1.7, so that every event falls inside it. Events are
    // matched by text: a renamed handler has to be renamed here too, as the compiler won't notice.
    AnimationClip intro(1.9f);
    // Drifts from 900 to 640 in the first half second, drops to 0 by 1.0, then bounces up 36 and
    // settles at 1.2. The falling and ground events sit on the same times as these keys, so
    // retiming one means retiming the other.
    intro.AddTrack(Keys({{0, 900}, {0.5f, 640}, {1.0f, 0}, {1.1f, 36}, {1.2f, 0}}), AnimationClip::AnchoredY(body));
    intro.AddTrack(Keys({{0, 0.8f}, {0.95f, 1.0f}, {1.05f, 1.14f}, {1.25f, 1.0f}}),
                   AnimationClip::LocalScale(Engine::Ref<Engine::SceneObject>(body->GetSceneObject())));
    // The lid stays shut until 1.3, the time of OnCrateOpen, then rises by 110 and tilts by 18
    // until 1.5.
    intro.AddTrack(Keys({{0, 40}, {1.3f, 40}, {1.5f, 150}}), AnimationClip::AnchoredY(lid));
    intro.AddTrack(Keys({{0, 0}, {1.3f, 0}, {1.5f, 18}}),
                   AnimationClip::LocalRotation(Engine::Ref<Engine::SceneObject>(lid->GetSceneObject())));
    intro.AddEvent(0, "OnCrateAnimationStart")
        .AddEvent(0.5f, "OnCrateFalling")
        .AddEvent(1.0f, "OnCrateHitGround")
        .AddEvent(1.0f, "OnPlayHaptic")
        .AddEvent(1.3f, "OnCrateOpen")
        .AddEvent(1.7f, "OnFirstCardDraw");
    animator->AddState("Intro", std::move(intro));

    // Makes a fresh clip on each call, one for each card state. The capture by reference is fine
    // because the lambda is called only within this function.
    const auto cardClip = [&card] {
        AnimationClip deal(0.8f);
        // The card is held at a fifth of its size until 0.25, when the new result is shown, so the
        // contents change before it grows. It overshoots to 1.06, settles at 0.55, and the button
        // comes back at 0.6, once the card is at rest.
        deal.AddTrack(Keys({{0, 0.2f}, {0.25f, 0.2f}, {0.45f, 1.06f}, {0.55f, 1.0f}}),
                      AnimationClip::LocalScale(Engine::Ref<Engine::SceneObject>(card->GetSceneObject())));
        deal.AddEvent(0, "HideDrawResult")
            .AddEvent(0.25f, "ShowDrawResult")
            .AddEvent(0.25f, "UpdateRemainingDrawsText")
            .AddEvent(0.6f, "SetCrateButtonInteractable");
        return deal;
    };
    animator->AddState("Card", cardClip());
    animator->AddState("NextCard", cardClip());
    // One trigger drives the whole chain: three draws go Intro, Card, NextCard, Card. No
    // transition leads back to Intro.
    const auto trigger = Engine::Animator::Condition::Trigger(CrateAnimatorController::CrateClickTrigger);
    animator->AddTransition("Intro", "Card", {trigger});
    animator->AddTransition("Card", "NextCard", {trigger});
    animator->AddTransition("NextCard", "Card", {trigger});
}

// Puts the sound source on the crate's own object and gives the controller its clips, looked up by
// name, along with the haptic for the opening.
void AddCrateSounds(Engine::SceneObject& crate, CrateAnimatorController& controller) {
    auto source = crate.AddComponent<Engine::SoundSource>();
    source->SetTrack(Engine::AudioTrack::Effects);
    controller.crateAudioSource = source;
    controller.crateFlySound = Engine::SoundLibrary::Get("CrateFly");
    controller.crateStartsFalling = Engine::SoundLibrary::Get("CrateFall");
    controller.crateHitGroundSound = Engine::SoundLibrary::Get("CrateHit");
    controller.crateOpenSound = Engine::SoundLibrary::Get("CrateOpen");
    controller.cardFlySound = Engine::SoundLibrary::Get("CardFly");
    controller.bigBgBarAppearingSound = Engine::SoundLibrary::Get("CardBarAppear");
    controller.summarySound = Engine::SoundLibrary::Get("CrateSummary");
    controller.crateOpeningHaptic = Engine::HapticClip::Preset(Engine::HapticPreset::LightImpact);
}

// Builds one complete, independent opening window; calls share only the summary card's template.
// Siblings are created from back to front: backdrop, heading, crate, cards, tray, tap area, OK
// button.
Engine::Ref<CrateDrawManager> BuildCrateDrawManager(Engine::SceneObject& parent, const std::string& name) {
    auto rect = UiFactory::CreateRect(parent, name, {});
    rect->Stretch();
    Engine::SceneObject& object = rect->GetSceneObject();
    object.AddComponent<Engine::Canvas>();
    auto backdrop = UiFactory::CreateBackdrop(object);
    backdrop->SetColor(Engine::Color::FromRgb(0x0B1424, 0.82f));
    auto manager = object.AddComponent<CrateDrawManager>();
    // The lookup's result is dereferenced at once, so the template must be registered by now.
    manager->detailsUiTemplate = *Engine::TemplateLibrary::Find(SummaryCardTemplate);

    // Filled in by BuildCrate and passed on to BuildCrateShow, so the two calls must keep this
    // order.
    Engine::Ref<Engine::RectTransform> body;
    Engine::Ref<Engine::RectTransform> lid;
    // The summary's heading: the crate's icon, then "YOU GOT", centred together whatever the words' length.
    auto titleRow = UiFactory::CreateRect(object, "SummaryTitle", {1400, 110});
    Place(*titleRow, {0.5f, 1}, {0, -72}, {1400, 110});
    auto titleLayout = titleRow->GetSceneObject().AddComponent<Engine::HorizontalLayoutGroup>();
    titleLayout->SetSpacing(32);
    titleLayout->SetChildAlignment(Alignment::Center);
    // Widths are controlled and heights aren't: each child becomes as wide as it prefers, which
    // lets the icon and the words be centred as one block.
    titleLayout->SetChildControlSize(true, false);
    manager->openCrateUi = BuildCrate(object, titleRow->GetSceneObject(), *manager, body, lid);
    // The card and the progress card flank the crate: the first spans -730 to -310, the second 200
    // to 800, and the lid between them -170 to 170. Both are hidden so that the intro plays with
    // the crate alone.
    manager->drawDetailsUi = BuildCardObject(object, "DrawDetailsUi", {0.5f, 0.5f}, {-520, 40}, CardSize);
    manager->drawDetailsUi->GetSceneObject().SetActive(false);
    manager->partsAssignmentToAircraftCraftUi = BuildProgressCard(object, {0.5f, 0.5f}, {500, 40});
    manager->partsAssignmentToAircraftCraftUi->GetSceneObject().SetActive(false);

    Engine::SceneObject& crate = manager->openCrateUi->GetSceneObject();
    // Needs the card as well as the crate, since the crate's animator also scales the card;
    // drawDetailsUi must therefore be set first.
    BuildCrateShow(crate, body, lid, manager->drawDetailsUi);
    auto controller = crate.AddComponent<CrateAnimatorController>();
    // Manager and controller refer to each other, so the links are made once both exist.
    controller->crateDrawManager = manager;
    AddCrateSounds(crate, *controller);
    manager->crateAnimatorController = controller;

    auto summaryText = UiFactory::CreateLabel(titleRow->GetSceneObject(), "SummaryText", Translate("YOU GOT"),
                                              UiLook::HeadingSize, FontFace::SansBold, UiLook::TextLight, {800, 80});
    // With wrapping off the heading keeps to one line, and the row centres it by its full width.
    summaryText->SetWrap(false);
    manager->summaryText = ObjectOf(*summaryText);
    // The summary's tray covers the opened crate.
    auto tray = Box(object, "SummaryHolder", UiLook::Well, {0.5f, 0.5f}, {0, 20}, {1560, 640}, UiLook::PanelRadius);
    auto holder = Engine::RectTransform::Of(tray->GetSceneObject());
    auto grid = holder->GetSceneObject().AddComponent<Engine::GridLayoutGroup>();
    // Six cards fit across: 6 * 220 + 5 * 24 = 1440 within the 1512 left by the padding. Two rows
    // take 564 of the 592 available, so the tray holds twelve cards; a third row would run out of
    // it.
    grid->SetCellSize(SummaryCardSize);
    grid->SetSpacing({24, 24});
    grid->SetChildAlignment(Alignment::Center);
    grid->SetPadding({24, 24, 24, 24});
    // The tray and the grid are one object, so hiding summaryHolder hides the cards in it as well.
    manager->summaryHolder = ObjectOf(*holder);
    // Over the cards and the summary, under the close button: a tap anywhere deals the next card.
    auto tapArea = UiFactory::CreateRect(object, "CardTappedButton", {});
    tapArea->Stretch();
    // Fully transparent: the image is there to give the button an area to be pressed, not to be
    // seen.
    tapArea->GetSceneObject().AddComponent<Engine::Image>()->SetColor(Engine::Color::FromRgb(0, 0));
    manager->cardTappedButton = tapArea->GetSceneObject().AddComponent<Engine::Button>();
    // Created after the tap area on purpose; the other way round, the full-screen area would lie
    // over OK and take its presses.
    manager->closeCrateShopButton = HangarButton(object, "CloseCrateShopButton", "OK", Engine::ButtonStyle::Positive,
                                                 {0.5f, 0}, {0, 50}, {300, UiLook::ButtonHeight});
    // A tap on the summary goes nowhere, so no words ask for one: the OK that shows with it is the way on.
    manager->tapToContinue = ObjectOf(*manager->closeCrateShopButton);
    return manager;
}

// Shows a parts reward without any crate, using the same two cards. They stay active here, unlike
// in the crate window, because no intro has to play before them.
Engine::Ref<AircraftPartsRewardingPanel> BuildPartsPanel(Engine::SceneObject& root) {
    auto rect = UiFactory::CreateRect(root, "AircraftPartsRewardingPanel", {});
    rect->Stretch();
    Engine::SceneObject& object = rect->GetSceneObject();
    object.AddComponent<Engine::Canvas>();
    auto backdrop = UiFactory::CreateBackdrop(object);
    backdrop->SetColor(Engine::Color::FromRgb(0x0B1424, 0.82f));
    auto panel = object.AddComponent<AircraftPartsRewardingPanel>();
    panel->drawDetailsUi = BuildCardObject(object, "DrawDetailsUi", {0.5f, 0.5f}, {-340, 40}, CardSize);
    panel->partsAssignmentToAircraftCraftUi = BuildProgressCard(object, {0.5f, 0.5f}, {330, 40});
    auto close = HangarButton(object, "CloseButton", "OK", Engine::ButtonStyle::Positive, {0.5f, 0}, {0, 50},
                              {300, UiLook::ButtonHeight});
    // The handler holds its own copy of the reference and tests it before use, so a click with no
    // panel behind it does nothing.
    close->Clicked().Add([panel] {
        if (panel) {
            panel->Close();
        }
    });
    return panel;
}

} // namespace

// The manager's states must be assigned before this call: a state that is null is skipped quietly
// and gets no crate window. Each window is built under the root, not under its state; only its
// entry in additionalModals ties the two together.
void BuildCrateModals(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    const struct {
        Engine::Ref<Source::Ui::UiState> state;
        const char* name;
    } hosts[] = {{manager.flightPlanSelectorState, "MapCrateDrawManager"},
                 {manager.shopState, "ShopCrateDrawManager"},
                 {manager.seasonPassState, "SeasonPassCrateDrawManager"}};
    for (const auto& host : hosts) {
        if (host.state) {
            host.state->additionalModals.push_back(BuildCrateDrawManager(root, host.name));
        }
    }
    manager.modals.push_back(BuildPartsPanel(root));
}

// Registers a builder that receives a bare root object, so it adds the RectTransform and the
// background itself before BuildCard adds the content. The texts stay empty until a clone is given
// its draw.
void RegisterCrateTemplates() {
    Engine::TemplateLibrary::Register(Engine::Template(SummaryCardTemplate, [](Engine::SceneObject& root) {
        root.AddComponent<Engine::RectTransform>()->SetSizeDelta(SummaryCardSize);
        auto panel = root.AddComponent<Engine::Image>();
        panel->SetColor(UiLook::Panel);
        panel->SetCornerRadius(UiLook::PanelRadius);
        auto card = root.AddComponent<DrawDetailsUi>();
        BuildCard(*card, SummaryCardSize);
    }));
}

} // namespace Content::Templates::Ui
