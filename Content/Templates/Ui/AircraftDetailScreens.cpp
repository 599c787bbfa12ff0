/*
 * Builds the aircraft modals of the main menu in code: two aircraft detail panels, the refuel
 * panel, and two popups. Each builder makes a modal frame, adds the component that runs it to the
 * frame's parent, fills the panel with widgets and stores them in the component's fields.
 * BuildAircraftModals runs the builders in dependency order, because the unlocked detail panel
 * keeps references to the refuel panel and the upgrade popup. Every modal also ends up in the
 * manager's modal list. The popups' close buttons get their click handler here; the other buttons
 * are just handed to their components.
 */
#include "Content/Templates/Ui/HangarWidgets.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuTutorials.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Ui/MainMenu/AircraftSelectorState.h"
#include "Source/Ui/MainMenu/AircraftUpgradedStatsPanel.h"
#include "Source/Ui/MainMenu/LockedAircraftDetailPanel.h"
#include "Source/Ui/MainMenu/RefuelFromMainMenu.h"
#include "Source/Ui/MainMenu/UnlockedAircraftDetailPanel.h"
#include "Source/Ui/MainMenu/UnlockedPresentationPanel.h"
#include "Source/Ui/Refuel/RefuelRules.h"

#include <string>

namespace Content::Templates::Ui {

using Engine::Alignment;
using Engine::ButtonStyle;
using Engine::FontFace;
using Engine::UiFactory;
using Engine::UiLook;
using namespace Source::Ui::MainMenu;

namespace {

// The fixed offsets below are worked out for this size, so a change here means rechecking them.
// The stats grid, for example, ends at 720 + 410 + 390 = 1520, which leaves 40 units to the right
// edge.
constexpr Engine::Vec2 DetailSize{1560, 820};
constexpr float Margin = UiLook::PanelPadding;
// Left edge of the right column, measured from the panel's left edge. The widest row on the left,
// the one with the refuel button, ends at Margin + 440 + 190 = Margin + 630, so Margin has to stay
// below 90 for the columns not to touch.
constexpr float RightColumn = 720;

// The component's object must have a rect transform, since the pointer is dereferenced directly.
// It serves widgets whose factory returns the label, button or icon rather than its rectangle.
Engine::RectTransform& Rect(const Engine::Component& component) {
    return *Engine::RectTransform::Of(component.GetSceneObject());
}

// For component fields that hold a whole object, to be shown or hidden as one, rather than a
// widget whose text or colour is set.
Engine::Ref<Engine::SceneObject> ObjectOf(const Engine::Component& component) {
    return Engine::Ref<Engine::SceneObject>(component.GetSceneObject());
}

/// A box of explanation over the panel, with its close button.
Engine::Ref<Engine::SceneObject> BuildInfoBox(Engine::SceneObject& panel, const std::string& name,
                                              std::string_view term, Engine::Ref<Engine::Button>& close) {
    auto box = UiFactory::CreatePanel(panel, name, {900, 420});
    // In these calls the anchor is a fraction of the parent counted from its bottom left corner,
    // and the same point of the child is put there. Positive offsets go right and up, so {1, 1}
    // with {-24, -24} keeps a child's top right corner 24 units inside the parent's.
    Place(box->GetRectTransform(), {0.5f, 0.5f}, {0, 0}, {900, 420});
    auto text = UiFactory::CreateLabel(box->GetSceneObject(), "Text", Translate(term), UiLook::BodySize, FontFace::Sans,
                                       UiLook::TextDark, {780, 0});
    text->SetAlignment(Alignment::TopLeft);
    // The text takes the strip from 60 to 280 units below the top of the 420 high box, which
    // leaves the lowest 140 for the close button and its 40 unit gap.
    Place(Rect(*text), {0.5f, 1}, {0, -60}, {780, 220});
    // The button goes out through the reference parameter, so the calling panel's own field
    // receives it and that panel can wire the closing.
    close = HangarButton(box->GetSceneObject(), "CloseButton", "OK", ButtonStyle::Primary, {0.5f, 0}, {0, 40},
                         {260, UiLook::ButtonHeight});
    // The box starts hidden and stays so until the panel that owns it activates the returned
    // object.
    box->GetSceneObject().SetActive(false);
    return Engine::Ref<Engine::SceneObject>(box->GetSceneObject());
}

/// The stats block: six named values in two columns.
void BuildStats(Engine::SceneObject& panel, AircraftDetailPanel& detail) {
    HangarLabel(panel, "StatsHeading", Translate("STATS"), 40, FontFace::SansBold, UiLook::TextDark, {0, 1},
                {RightColumn, -44}, {400, 56}, Alignment::Left);
    // Each row carries the address of the panel's label field, so the loop can write the label it
    // creates straight into the component. The order of the rows is the order on screen, left to
    // right and then down.
    const struct {
        const char* name;
        const char* term;
        Engine::Ref<Engine::Label>* label;
    } stats[] = {{"Mechanics", "MECHANICS", &detail.mechanicsText},
                 {"Comfort", "COMFORT", &detail.comfortText},
                 {"Fuel", "FUEL", &detail.fuelText},
                 {"CashBonus", "CASH BONUS", &detail.cashBonusText},
                 {"MaxAltitude", "MAX ALTITUDE", &detail.maxAltitudeText},
                 {"MaxSpeed", "MAX SPEED", &detail.maxSpeedText}};
    // The count is written out by hand and has to match the rows of the table above, as do the two
    // columns assumed by the remainder and the division.
    for (int i = 0; i < 6; ++i) {
        // Columns are 410 apart for cells 390 wide, a gap of 20; rows are 116 apart for cells 100
        // high, a gap of 16. For i = 5, MaxSpeed, i % 2 = 1 gives x = 1130 and the integer
        // division i / 2 = 2 gives y = -362, so the grid ends 462 below the panel's top.
        const float x = RightColumn + (i % 2) * 410.0f;
        const float y = -130.0f - (i / 2) * 116.0f;
        auto cell = UiFactory::CreatePanel(panel, stats[i].name, {390, 100});
        cell->SetColor(UiLook::Well);
        cell->SetShadow(std::nullopt);
        cell->SetCornerRadius(18);
        Place(cell->GetRectTransform(), {0, 1}, {x, y}, {390, 100});
        HangarLabel(cell->GetSceneObject(), "Name", Translate(stats[i].term), 24, FontFace::SansBold, UiLook::TextMuted,
                    {0, 1}, {20, -10}, {350, 34}, Alignment::Left);
        *stats[i].label = HangarLabel(cell->GetSceneObject(), "Value", "", 40, FontFace::SansBold, UiLook::TextDark,
                                      {0, 0}, {20, 8}, {350, 52}, Alignment::Left);
    }
    detail.statsInfoButton =
        HangarButton(panel, "StatsInfoButton", "INFO", ButtonStyle::Neutral, {1, 1}, {-136, -36}, {150, 72});
    detail.statsInfoPanel = BuildInfoBox(panel, "StatsInfoPanel", "STATS INFO TEXT", detail.closeStatInfoPanelButton);
}

/// The modal with its picture, name, rarity, close button and stats; the panel is returned.
template <class Panel>
Engine::Ref<Engine::Image> BuildDetailBase(Engine::SceneObject& root, const std::string& name,
                                           Engine::Ref<Panel>& detail) {
    auto panel = BuildModalFrame(root, name, DetailSize);
    // The component sits on the parent of the visible panel, so the frame must have been given a
    // parent. Panel has to derive from AircraftDetailPanel, because BuildStats fills the shared
    // fields through that type.
    detail = panel->GetSceneObject().GetParent()->template AddComponent<Panel>();
    Engine::SceneObject& object = panel->GetSceneObject();
    detail->aircraftSprite = HangarPicture(object, "AircraftSprite", "", {0, 1}, {Margin, -40}, {620, 260});
    detail->aircraftNameText = HangarLabel(object, "AircraftNameText", "", UiLook::HeadingSize, FontFace::SansBold,
                                           UiLook::TextDark, {0, 1}, {Margin, -310}, {620, 64}, Alignment::Left);
    detail->rarityText = HangarLabel(object, "RarityText", "", 30, FontFace::SansBold, UiLook::Primary, {0, 1},
                                     {Margin, -374}, {620, 40}, Alignment::Left);
    detail->closeButton = UiFactory::CreateIconButton(object, "CloseButton", Engine::UiIcon::Close);
    Place(Rect(*detail->closeButton), {1, 1}, {-24, -24}, {88, 88});
    BuildStats(object, *detail);
    return panel;
}

// Adds what an owned aircraft needs to the shared base: level and part progress, fuel, collection
// power, and the row of actions. Both references must point to modals that are already built,
// since they are stored as they are and not looked up again.
void BuildUnlockedDetail(Engine::SceneObject& root, MainMenuManager& manager,
                         const Engine::Ref<RefuelFromMainMenu>& refuel,
                         const Engine::Ref<AircraftUpgradedStatsPanel>& upgraded) {
    Engine::Ref<UnlockedAircraftDetailPanel> detail;
    auto panel = BuildDetailBase(root, "UnlockedAircraftDetailPanel", detail);
    Engine::SceneObject& object = panel->GetSceneObject();
    detail->refuelFromMainMenu = refuel;
    detail->aircraftUpgradedStatsPanel = upgraded;

    HangarLabel(object, "LevelName", Translate("LEVEL"), 30, FontFace::SansBold, UiLook::TextMuted, {0, 1},
                {Margin, -424}, {150, 44}, Alignment::Left);
    detail->aircraftCurrentLevelText =
        HangarLabel(object, "AircraftCurrentLevelText", "", 36, FontFace::SansBold, UiLook::TextDark, {0, 1},
                    {Margin + 150, -420}, {100, 48}, Alignment::Left);

    // One root for the whole progress row, so it can be hidden together. Across its 620 units the
    // crate takes 0 to 44, the track 60 to 440 and the part counts 460 to 620.
    auto progress = UiFactory::CreateRect(object, "ProgressRoot", {620, 56});
    Place(*progress, {0, 1}, {Margin, -480}, {620, 56});
    detail->progressRoot = ObjectOf(*progress);
    auto crate = UiFactory::CreateIcon(progress->GetSceneObject(), "PartsIcon", Engine::UiIcon::Crate, 44);
    Place(Rect(*crate), {0, 0.5f}, {0, 0}, {44, 44});
    auto track = UiFactory::CreatePanel(progress->GetSceneObject(), "Track", {380, 28});
    track->SetColor(UiLook::Well);
    track->SetShadow(std::nullopt);
    track->SetCornerRadius(14);
    Place(track->GetRectTransform(), {0, 0.5f}, {60, 0}, {380, 28});
    detail->progressSlider = UiFactory::CreatePanel(track->GetSceneObject(), "ProgressSlider", {380, 28});
    detail->progressSlider->SetColor(UiLook::Positive);
    detail->progressSlider->SetShadow(std::nullopt);
    detail->progressSlider->SetCornerRadius(14);
    // The bar is stretched over the full track and shows progress through its fill, not its width.
    // Resizing it instead would squash the rounded ends at low values.
    detail->progressSlider->SetFillMethod(Engine::FillMethod::Horizontal);
    detail->progressSlider->GetRectTransform().Stretch();
    // The counts read as collected / required. In 160 units the first number has 0 to 70 and is
    // right aligned, the slash 70 to 90, and the second 90 to 160 and is left aligned, so both
    // numbers stay close to the slash however many digits they have.
    auto requirements = UiFactory::CreateRect(progress->GetSceneObject(), "UpgradeRequirementsLabel", {160, 56});
    Place(*requirements, {1, 0.5f}, {0, 0}, {160, 56});
    detail->upgradeRequirementsLabel = ObjectOf(*requirements);
    detail->collectedPartText =
        HangarLabel(requirements->GetSceneObject(), "CollectedPartText", "", 32, FontFace::SansBold, UiLook::TextDark,
                    {0, 0.5f}, {0, 0}, {70, 44}, Alignment::Right);
    HangarLabel(requirements->GetSceneObject(), "Of", "/", 32, FontFace::SansBold, UiLook::TextMuted, {0.5f, 0.5f},
                {0, 0}, {20, 44});
    detail->requiredParts = HangarLabel(requirements->GetSceneObject(), "RequiredParts", "", 32, FontFace::SansBold,
                                        UiLook::TextMuted, {1, 0.5f}, {0, 0}, {70, 44}, Alignment::Left);

    // Label, bar and button differ in height, so their top offsets differ to share one centre
    // line: 556 + 44 / 2, 560 + 36 / 2 and 540 + 76 / 2 all give 578 below the top. Changing a
    // height means moving its offset by half as much.
    HangarLabel(object, "FuelName", Translate("FUEL"), 30, FontFace::SansBold, UiLook::TextMuted, {0, 1},
                {Margin, -556}, {120, 44}, Alignment::Left);
    detail->fuelSlider = HangarBar(object, "FuelSlider", {0, 1}, {Margin + 120, -560}, {300, 36});
    detail->refuelButton =
        HangarButton(object, "RefuelButton", "REFUEL", ButtonStyle::Warning, {0, 1}, {Margin + 440, -540}, {190, 76});

    HangarLabel(object, "CollectionPowerName", Translate("COLLECTION POWER"), 28, FontFace::SansBold, UiLook::TextMuted,
                {0, 1}, {RightColumn, -500}, {400, 44}, Alignment::Left);
    // The current value and the next level's value follow the name on one line, centred 522 below
    // the top. From RightColumn the name ends at 400, the current value runs from 410 to 570 and
    // the next from 580 to 780.
    detail->currentCollectionPowerText =
        HangarLabel(object, "CurrentCollectionPowerText", "", 40, FontFace::SansBold, UiLook::TextDark, {0, 1},
                    {RightColumn + 410, -496}, {160, 52}, Alignment::Left);
    detail->nextLevelCollectionPowerValue =
        HangarLabel(object, "NextLevelCollectionPowerValue", "", 36, FontFace::SansBold, UiLook::Positive, {0, 1},
                    {RightColumn + 580, -498}, {200, 48}, Alignment::Left);

    // The bottom row is laid out from the right with gaps of 20: fly is 300 wide, so modes starts
    // 320 in; modes is 240 wide, so upgrade starts 580 in. Widening one button means shifting
    // those to its left.
    detail->flyButton = HangarButton(object, "FlyButton", "FLY", ButtonStyle::Positive, {1, 0}, {-Margin, Margin},
                                     {300, UiLook::ButtonHeight});
    AddTutorialElement(detail->flyButton->GetSceneObject(), "FlyButton");
    detail->selectGameModeButton = HangarButton(object, "SelectGameModeButton", "MODES", ButtonStyle::Neutral, {1, 0},
                                                {-Margin - 320, Margin}, {240, UiLook::ButtonHeight});
    auto upgrade =
        UiFactory::CreateButton(object, "UpgradeButton", "", ButtonStyle::Primary, {440, UiLook::ButtonHeight});
    Place(Rect(*upgrade), {1, 0}, {-Margin - 580, Margin}, {440, UiLook::ButtonHeight});
    // The button's centred caption gives way to a caption, coin and price placed side by side. The
    // lookup has to come before the new labels are added, while the button's own label is the one
    // it can find.
    upgrade->GetSceneObject().GetComponentInChildren<Engine::Label>(true)->GetSceneObject().SetActive(false);
    HangarLabel(upgrade->GetSceneObject(), "Text", Translate("UPGRADE"), UiLook::ButtonTextSize, FontFace::SansBold,
                UiLook::TextLight, {0, 0.5f}, {28, 0}, {200, 56}, Alignment::Left);
    // Inside the 440 wide button the caption covers 28 to 228, the coin 272 to 312 and the price
    // 320 to 416. The left aligned price therefore starts 8 units after the coin whatever its
    // length.
    auto coin = UiFactory::CreateIcon(upgrade->GetSceneObject(), "CashIcon", Engine::UiIcon::Coin, 40);
    Place(Rect(*coin), {1, 0.5f}, {-128, 0}, {40, 40});
    detail->upgradeCost = HangarLabel(upgrade->GetSceneObject(), "UpgradeCost", "", 34, FontFace::SansBold,
                                      UiLook::TextLight, {1, 0.5f}, {-24, 0}, {96, 50}, Alignment::Left);
    detail->upgradeButton = upgrade;
    // The tutorial name here is "Upgrade", which differs from the object's name "UpgradeButton";
    // the fly button uses the same text for both.
    AddTutorialElement(upgrade->GetSceneObject(), "Upgrade");

    auto selector = UiFactory::CreatePanel(object, "GameModeSelectorPanel", {760, 300});
    Place(selector->GetRectTransform(), {0.5f, 0.5f}, {0, 0}, {760, 300});
    Engine::SceneObject& modes = selector->GetSceneObject();
    HangarLabel(modes, "Title", Translate("GAME MODES"), 40, FontFace::SansBold, UiLook::TextDark, {0.5f, 1}, {0, -30},
                {600, 56});
    // The two mode buttons sit at -170 and 170 from the centre and are 320 wide, so they span -330
    // to -10 and 10 to 330 and leave 50 units at each side of the 760 wide box.
    detail->freeFlightButton = HangarButton(modes, "FreeFlightButton", "FREE FLIGHT", ButtonStyle::Primary, {0.5f, 0},
                                            {-170, 50}, {320, UiLook::ButtonHeight});
    detail->shooterButton = HangarButton(modes, "ShooterButton", "SHOOTER", ButtonStyle::Primary, {0.5f, 0}, {170, 50},
                                         {320, UiLook::ButtonHeight});
    detail->closeGameModeSelectorButton =
        UiFactory::CreateIconButton(modes, "CloseButton", Engine::UiIcon::Close, ButtonStyle::Neutral, 72);
    Place(Rect(*detail->closeGameModeSelectorButton), {1, 1}, {-16, -16}, {72, 72});
    detail->gameModeSelectorPanel = ObjectOf(*selector);
    manager.modals.push_back(detail);
}

// Adds what an aircraft the player doesn't own needs: its collection power, the reason it can't be
// had, and the offers. It takes no other modal, so its place in the build order is free.
void BuildLockedDetail(Engine::SceneObject& root, MainMenuManager& manager) {
    Engine::Ref<LockedAircraftDetailPanel> detail;
    auto panel = BuildDetailBase(root, "LockedAircraftDetailPanel", detail);
    Engine::SceneObject& object = panel->GetSceneObject();

    HangarLabel(object, "CollectionPowerName", Translate("COLLECTION POWER"), 28, FontFace::SansBold, UiLook::TextMuted,
                {0, 1}, {Margin, -430}, {400, 44}, Alignment::Left);
    detail->textCollectionPower =
        HangarLabel(object, "TextCollectionPower", "", 40, FontFace::SansBold, UiLook::Positive, {0, 1},
                    {Margin + 410, -426}, {200, 52}, Alignment::Left);
    // This line and the next share one position and size, so at most one of them may be active at
    // a time or their texts overlap. They end at Margin + 640, while the offers on the right begin
    // at 1560 - Margin - 720 = 840 - Margin.
    detail->unclaimedInSeasonObject = ObjectOf(
        *HangarLabel(object, "UnclaimedInSeasonObject", Translate("CLAIM IT IN THE SEASON PASS"), 32,
                     FontFace::SansBold, UiLook::Tokens, {0, 0}, {Margin, Margin + 24}, {640, 48}, Alignment::Left));
    detail->unavailableObject = ObjectOf(
        *HangarLabel(object, "UnavailableObject", Translate("NOT AVAILABLE THIS SEASON"), 32, FontFace::SansBold,
                     UiLook::TextMuted, {0, 0}, {Margin, Margin + 24}, {640, 48}, Alignment::Left));

    detail->iapButton = HangarButton(object, "IapButton", "GET IT", ButtonStyle::Positive, {1, 0}, {-Margin, Margin},
                                     {300, UiLook::ButtonHeight});
    auto test = HangarButton(object, "TestFlightAdButton", "TEST FLIGHT", ButtonStyle::Primary, {1, 0},
                             {-Margin - 320, Margin}, {400, UiLook::ButtonHeight});
    // Insets the button's own caption by 72 on the left, exactly where the icon ends (28 + 44), so
    // the centred text can't run under it.
    Rect(*test->GetSceneObject().GetComponentInChildren<Engine::Label>(true)).Stretch({72, 0}, {20, 0});
    detail->adIconImage =
        HangarPicture(test->GetSceneObject(), "AdIconImage", "AdPlayIcon", {0, 0.5f}, {28, 0}, {44, 44});
    detail->testFlightAdButton = test;
    // Stands 8 units above the test flight button, with the same right edge and the same width of
    // 400, so it reads as belonging to that button.
    detail->remainingTime = HangarLabel(object, "RemainingTime", "", 30, FontFace::SansBold, UiLook::TextMuted, {1, 0},
                                        {-Margin - 320, Margin + UiLook::ButtonHeight + 8}, {400, 44});
    manager.modals.push_back(detail);
}

// The popup that compares an aircraft's values before and after an upgrade. It's returned because
// the unlocked detail panel has to hold it; AddPopupClose does the listing with the manager, so
// adding it here as well would list it twice.
Engine::Ref<AircraftUpgradedStatsPanel> BuildUpgradedStats(Engine::SceneObject& root, MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "AircraftUpgradedStatsPanel", {1100, 800});
    auto popup = panel->GetSceneObject().GetParent()->AddComponent<AircraftUpgradedStatsPanel>();
    Engine::SceneObject& object = panel->GetSceneObject();
    HangarLabel(object, "Title", Translate("AIRCRAFT UPGRADED"), UiLook::HeadingSize, FontFace::SansBold,
                UiLook::TextDark, {0.5f, 1}, {0, -36}, {900, 70});
    popup->aircraftImage = HangarPicture(object, "AircraftImage", "", {0, 1}, {Margin, -120}, {380, 190});
    popup->aircraftName = HangarLabel(object, "AircraftName", "", 40, FontFace::SansBold, UiLook::TextDark, {0, 1},
                                      {Margin, -320}, {380, 56});
    // The headings have to line up with the value columns of the rows below. Rows start at 440 and
    // put their values at 260 and 440 inside, which gives 700 and 880 in the panel, the offsets
    // used here.
    HangarLabel(object, "Before", Translate("NOW"), 28, FontFace::SansBold, UiLook::TextMuted, {0, 1}, {700, -130},
                {160, 40});
    HangarLabel(object, "After", Translate("NEXT LEVEL"), 28, FontFace::SansBold, UiLook::Positive, {0, 1}, {880, -130},
                {180, 40});
    const struct {
        const char* name;
        const char* term;
        Engine::Ref<Engine::Label>* before;
        Engine::Ref<Engine::Label>* after;
    } rows[] = {
        {"Mechanics", "MECHANICS", &popup->oldMechanicValueText, &popup->upgradedMechanicValueText},
        {"Comfort", "COMFORT", &popup->oldComfortValueText, &popup->upgradedComfortValueText},
        {"Fuel", "FUEL", &popup->oldFuelValuesText, &popup->upgradeFuelValueText},
        {"CollectionPower", "COLLECTION POWER", &popup->oldCollectionPowerText, &popup->upgradeCollectionPowerText},
        {"CashBonus", "CASH BONUS", &popup->oldCashBonusValueText, &popup->upgradeCashBonusText}};
    // Five rows, matching the table above. They are 80 apart and 70 high, so the last one, at i =
    // 4, starts at -500 and ends 570 below the top of the 800 high panel, clear of the button at
    // the bottom.
    for (int i = 0; i < 5; ++i) {
        const float y = -180.0f - i * 80.0f;
        auto row = UiFactory::CreateRect(object, rows[i].name, {620, 70});
        Place(*row, {0, 1}, {440, y}, {620, 70});
        HangarLabel(row->GetSceneObject(), "Name", Translate(rows[i].term), 26, FontFace::SansBold, UiLook::TextMuted,
                    {0, 0.5f}, {0, 0}, {250, 50}, Alignment::Left);
        *rows[i].before = HangarLabel(row->GetSceneObject(), "Before", "", 34, FontFace::SansBold, UiLook::TextDark,
                                      {0, 0.5f}, {260, 0}, {160, 50});
        *rows[i].after = HangarLabel(row->GetSceneObject(), "After", "", 34, FontFace::SansBold, UiLook::Positive,
                                     {0, 0.5f}, {440, 0}, {180, 50});
    }
    AddPopupClose(object, *popup, manager);
    return popup;
}

// The popup shown for a newly unlocked aircraft. The caller gets it back to hand to the hangar
// state, while AddPopupClose adds it to the manager's list.
Engine::Ref<UnlockedPresentationPanel> BuildUnlockedPresentation(Engine::SceneObject& root, MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "UnlockedPresentationPanel", {900, 680});
    auto popup = panel->GetSceneObject().GetParent()->AddComponent<UnlockedPresentationPanel>();
    Engine::SceneObject& object = panel->GetSceneObject();
    HangarLabel(object, "Title", Translate("AIRCRAFT UNLOCKED"), UiLook::HeadingSize, FontFace::SansBold,
                UiLook::TextDark, {0.5f, 1}, {0, -36}, {800, 70});
    popup->aircraftImage = HangarPicture(object, "AircraftImage", "", {0.5f, 1}, {0, -120}, {520, 240});
    popup->aircraftName = HangarLabel(object, "AircraftName", "", 44, FontFace::SansBold, UiLook::TextDark, {0.5f, 1},
                                      {0, -370}, {800, 60});
    HangarLabel(object, "CollectionPowerName", Translate("COLLECTION POWER"), 28, FontFace::SansBold, UiLook::TextMuted,
                {0.5f, 1}, {-80, -444}, {400, 44}, Alignment::Right);
    // The value starts a gap after the name's right edge (-80 + 400 / 2), never under its last letters.
    popup->collectionPowerText = HangarLabel(object, "CollectionPowerText", "", 40, FontFace::SansBold,
                                             UiLook::Positive, {0.5f, 1}, {216, -440}, {160, 52}, Alignment::Left);
    AddPopupClose(object, *popup, manager);
    return popup;
}

// Built before the unlocked detail panel, which keeps the returned reference. It lists itself with
// the manager, as it doesn't go through AddPopupClose.
Engine::Ref<RefuelFromMainMenu> BuildRefuelFromMainMenu(Engine::SceneObject& root, MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "RefuelFromMainMenu", {1000, 660});
    auto refuel = panel->GetSceneObject().GetParent()->AddComponent<RefuelFromMainMenu>();
    Engine::SceneObject& object = panel->GetSceneObject();
    HangarLabel(object, "Title", Translate("REFUEL"), UiLook::HeadingSize, FontFace::SansBold, UiLook::TextDark,
                {0.5f, 1}, {0, -36}, {600, 70});
    refuel->closeFuelPanelButton = UiFactory::CreateIconButton(object, "CloseFuelPanelButton", Engine::UiIcon::Close);
    Place(Rect(*refuel->closeFuelPanelButton), {1, 1}, {-24, -24}, {88, 88});
    auto cash = BuildPill(object, "CashRibbon", 240);
    Place(*cash, {0, 1}, {Margin, -40}, {240, 72});
    // The pill's image sits on the same object as its rectangle, so it can be recoloured here to
    // stand out against the panel.
    cash->GetSceneObject().GetComponent<Engine::Image>()->SetColor(UiLook::Well);
    auto coin = UiFactory::CreateIcon(cash->GetSceneObject(), "Icon", Engine::UiIcon::Coin, 44);
    Place(Rect(*coin), {0, 0.5f}, {16, 0}, {44, 44});
    refuel->cashRibbon = HangarLabel(cash->GetSceneObject(), "Amount", "", 34, FontFace::SansBold, UiLook::TextDark,
                                     {1, 0.5f}, {-20, 0}, {150, 50}, Alignment::Right);

    refuel->refuelAmountText = HangarLabel(object, "RefuelAmountText", "", 72, FontFace::SansBold, UiLook::TextDark,
                                           {0.5f, 1}, {0, -150}, {400, 90});
    // The bar ends short of the info button, and the button inside the panel's padding.
    refuel->refuelSlider = HangarBar(object, "RefuelSlider", {0.5f, 1}, {-60, -270}, {720, 48});
    // With a centre at 390 and a width of 130 the button spans 325 to 455, next to a bar that
    // spans -420 to 300. The tops differ, 258 against 270, so that both are centred 294 below the
    // panel's top.
    refuel->infoButton =
        HangarButton(object, "InfoButton", "INFO", ButtonStyle::Neutral, {0.5f, 1}, {390, -258}, {130, 72});

    auto cashButton =
        UiFactory::CreateButton(object, "RefuelCashButton", "", ButtonStyle::Positive, {360, UiLook::ButtonHeight});
    Place(Rect(*cashButton), {0.5f, 0}, {-200, Margin + 40}, {360, UiLook::ButtonHeight});
    // Unlike the upgrade button, this one keeps its own label and shows the price in it. The text
    // comes from the rules' constant, so a new price there appears here without an edit.
    refuel->refuelButtonText = cashButton->GetSceneObject().GetComponentInChildren<Engine::Label>(true);
    refuel->refuelButtonText->SetText(std::to_string(Source::Ui::Refuel::RefuelRules::CashPrice));
    Rect(*refuel->refuelButtonText).Stretch({80, 0}, {24, 0});
    auto price = UiFactory::CreateIcon(cashButton->GetSceneObject(), "CashIcon", Engine::UiIcon::Coin, 48);
    Place(Rect(*price), {0, 0.5f}, {40, 0}, {48, 48});
    refuel->refuelCashButton = cashButton;
    refuel->defaultTextColor = UiLook::TextLight;

    auto adButton = HangarButton(object, "RefuelAdsButton", "WATCH AD", ButtonStyle::Primary, {0.5f, 0},
                                 {200, Margin + 40}, {360, UiLook::ButtonHeight});
    Rect(*adButton->GetSceneObject().GetComponentInChildren<Engine::Label>(true)).Stretch({76, 0}, {24, 0});
    refuel->adIcon =
        ObjectOf(*HangarPicture(adButton->GetSceneObject(), "AdIcon", "AdPlayIcon", {0, 0.5f}, {28, 0}, {44, 44}));
    refuel->refuelAdsButton = adButton;
    // Takes the same strip at the bottom as the two refuel buttons, so showing it together with
    // them would put the text across both.
    refuel->fuelTankFullText =
        ObjectOf(*HangarLabel(object, "FuelTankFullText", Translate("TANK IS FULL"), 44, FontFace::SansBold,
                              UiLook::Positive, {0.5f, 0}, {0, Margin + 64}, {700, 60}));
    refuel->infoPanel = BuildInfoBox(object, "InfoPanel", "REFUEL INFO TEXT", refuel->closeInfoPanelButton);
    manager.modals.push_back(refuel);
    return refuel;
}

} // namespace

// Finishes a popup: gives it an OK button, makes that button close it and lists it with the
// manager. Call it once per popup, since every call adds another button, handler and list entry.
void AddPopupClose(Engine::SceneObject& panel, Source::Ui::EncouragingPanel& popup, MainMenuManager& manager) {
    popup.closePanelButton = HangarButton(panel, "ClosePanelButton", "OK", ButtonStyle::Positive, {0.5f, 0},
                                          {0, Margin}, {300, UiLook::ButtonHeight});
    // The handler outlives this call, so it captures its own Ref by value and tests it at the
    // click. With an empty Ref the click does nothing.
    popup.closePanelButton->Clicked().Add([target = Engine::Ref<Source::Ui::EncouragingPanel>(popup)] {
        if (target) {
            target->ClosePanel();
        }
    });
    manager.modals.push_back(Engine::Ref<Source::Ui::ModalWindow>(popup));
}

// The refuel panel and the upgrade popup must come before the unlocked detail panel, which
// receives both. This order is also the order in which the modals enter the manager's list.
void BuildAircraftModals(Engine::SceneObject& root, MainMenuManager& manager) {
    auto refuel = BuildRefuelFromMainMenu(root, manager);
    auto upgraded = BuildUpgradedStats(root, manager);
    auto presentation = BuildUnlockedPresentation(root, manager);
    BuildUnlockedDetail(root, manager, refuel, upgraded);
    BuildLockedDetail(root, manager);
    // The manager's selector state must be set before this runs. If the cast yields no
    // AircraftSelectorState, the unlock popup still exists and is listed, but the hangar has no
    // reference through which to open it.
    if (auto hangar = manager.aircraftSelectorState.Cast<AircraftSelectorState>()) {
        hangar->unlockedPresentationPanel = presentation;
    }
}

} // namespace Content::Templates::Ui
