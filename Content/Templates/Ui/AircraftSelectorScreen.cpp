/*
 * Builds the hangar screen: a route panel beside or above a sideways-scrolling grid of aircraft
 * tiles. The code creates objects and stores references to them in component fields, leaving
 * aircraft and route values blank. A tile is a stack of full-size faces, one per state of the
 * aircraft, which share a generic builder and then differ in colour, foot word and marks. Tiles
 * are not placed in the grid here: the screen state receives the grid and two templates looked up
 * by name, so the templates must be registered before the screen is built.
 */
#include "Content/Templates/Ui/HangarWidgets.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuTutorials.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/GridLayoutGroup.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/OrientedLayout.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Ui/MainMenu/AircraftSelectorState.h"
#include "Source/Ui/MainMenu/CanUnlockByPartsButtonState.h"
#include "Source/Ui/MainMenu/IapLockedButtonState.h"
#include "Source/Ui/MainMenu/LockedButtonState.h"
#include "Source/Ui/MainMenu/NeedRepairsButtonState.h"
#include "Source/Ui/Stars/StaticFlightStarProgress.h"

namespace Content::Templates::Ui {

using Engine::FontFace;
using Engine::UiFactory;
using Engine::UiLook;
using namespace Source::Ui::MainMenu;

namespace {

constexpr Engine::Vec2 TileSize{280, 236};
// The height equals two rows of tiles with their spacing and grid padding, 2 * 236 + 16 + 2 * 6 =
// 500, so panel and grid end level in landscape. Change it together with TileSize, TileSpacing or
// GridPadding.
constexpr Engine::Vec2 RoutePanelSize{470, 500};
constexpr float TileSpacing = 16;
constexpr const char* ComingSoonTemplate = "ComingSoonTile";

// The result is dereferenced unchecked, so the component must sit on an object that has a
// RectTransform.
Engine::RectTransform& Rect(const Engine::Component& component) {
    return *Engine::RectTransform::Of(component.GetSceneObject());
}

/// The face's button covering the tile, and its common parts: picture, name, level, parts bar.
template <class Face>
Engine::Ref<Face> BuildFace(Engine::SceneObject& tile, const std::string& name, Engine::ButtonStyle style) {
    // The face component goes on the button's own object, so face->GetSceneObject() is the button
    // and whatever a caller adds to it belongs to that face. Face can be any component type with
    // the fields assigned below; a missing one fails to compile.
    auto button = UiFactory::CreateButton(tile, name, "", style, TileSize);
    Engine::SceneObject& object = button->GetSceneObject();
    // The button's built-in label is switched off because the face brings its own texts. This has
    // to run before those are added, while the built-in label is the only one to be found.
    object.GetComponentInChildren<Engine::Label>(true)->GetSceneObject().SetActive(false);
    button->GetSceneObject().GetComponent<Engine::Image>()->SetCornerRadius(UiLook::PanelRadius);
    auto face = object.AddComponent<Face>();
    face->mainButton = button;
    // Dark text goes on the Neutral style and light text on the coloured ones. The level badge
    // ignores this, since its own background is dark in every style.
    const Engine::Color text = style == Engine::ButtonStyle::Neutral ? UiLook::TextDark : UiLook::TextLight;

    face->aircraftImage = HangarPicture(object, "AircraftImage", "", {0.5f, 1}, {0, -26}, {240, 108});
    face->aircraftName = HangarLabel(object, "AircraftName", "", 28, FontFace::SansBold, text, {0.5f, 1}, {0, -136},
                                     {TileSize.x - 40, 36});
    face->aircraftName->SetShrinkToFit(true);
    auto level = UiFactory::CreatePanel(object, "LevelBadge", {52, 52});
    level->SetColor(UiLook::TextDark);
    // Half of the 52 side, which makes the square panel a circle; a new badge size needs a new
    // radius.
    level->SetCornerRadius(26);
    level->SetShadow(std::nullopt);
    Place(Rect(*level), {0, 1}, {12, -12}, {52, 52});
    face->aircraftLevel = HangarLabel(level->GetSceneObject(), "AircraftLevel", "", 28, FontFace::SansBold,
                                      UiLook::TextLight, {0.5f, 0.5f}, {0, 0}, {52, 40});

    // One root holds both the bar and the "owned / required" count, so switching it off hides the
    // whole row. The count also has an object of its own, partsLabelObject, and can be hidden
    // while the bar stays.
    auto parts = UiFactory::CreateRect(object, "PartsProgressRoot", {TileSize.x - 40, 44});
    Place(*parts, {0.5f, 0}, {0, 18}, {TileSize.x - 40, 44});
    face->partsProgressRoot = Engine::Ref<Engine::SceneObject>(parts->GetSceneObject());
    face->partsProgressSlider = HangarBar(parts->GetSceneObject(), "PartsProgressSlider", {0, 0.5f}, {0, 0}, {150, 24});
    auto label = UiFactory::CreateRect(parts->GetSceneObject(), "PartsLabelObject", {96, 44});
    Place(*label, {1, 0.5f}, {0, 0}, {96, 44});
    face->partsLabelObject = Engine::Ref<Engine::SceneObject>(label->GetSceneObject());
    // Owned is aligned right and required left, so both numbers hug the fixed slash between them
    // whether they have one digit or several.
    face->ownedParts = HangarLabel(label->GetSceneObject(), "OwnedParts", "", 26, FontFace::SansBold, text, {0, 0.5f},
                                   {0, 0}, {44, 36}, Engine::Alignment::Right);
    HangarLabel(label->GetSceneObject(), "Of", "/", 26, FontFace::SansBold, text, {0.5f, 0.5f}, {0, 0}, {12, 36});
    face->requiredParts = HangarLabel(label->GetSceneObject(), "RequiredParts", "", 26, FontFace::SansBold, text,
                                      {1, 0.5f}, {0, 0}, {44, 36}, Engine::Alignment::Left);
    face->tutorialElement = AddTutorialElement(object);
    return face;
}

/// A bold word across the foot of a face, where the parts bar would be.
void FootWord(Engine::SceneObject& face, const std::string& name, std::string_view term, Engine::Color color) {
    // The word occupies heights 22 to 62 above the foot, within the parts row's 18 to 62, so the
    // two are not meant to show together. No reference to the label is returned, so its text is
    // settled when the face is built.
    HangarLabel(face, name, Translate(term), 28, FontFace::SansBold, color, {0.5f, 0}, {0, 22}, {TileSize.x - 40, 40});
}

template <class Face>
Engine::Ref<Face> BuildLockedFace(Engine::SceneObject& tile, const std::string& name, Engine::ButtonStyle style) {
    // Everything common comes from BuildFace; this adds a round warning mark in the top right
    // corner, opposite the level badge. Face therefore needs a testFlightNotification field on top
    // of those BuildFace fills.
    auto face = BuildFace<Face>(tile, name, style);
    auto mark = UiFactory::CreatePanel(face->GetSceneObject(), "TestFlightNotification", {44, 44});
    mark->SetColor(UiLook::Warning);
    mark->SetCornerRadius(22);
    mark->SetShadow(std::nullopt);
    Place(Rect(*mark), {1, 1}, {-12, -12}, {44, 44});
    auto plane = UiFactory::CreateIcon(mark->GetSceneObject(), "Icon", Engine::UiIcon::Plane, 28);
    Place(Rect(*plane), {0.5f, 0.5f}, {0, 0}, {28, 28});
    face->testFlightNotification = mark;
    return face;
}

// All seven faces are children of the same root, each the size of the tile, and the builder
// switches none of them off. Each is stored in its own field of AircraftSelectorButton. The frame
// and upgrade mark are created after the faces so that they come later among the root's children.
void BuildAircraftSelectorButton(Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>()->SetSizeDelta(TileSize);
    auto tile = root.AddComponent<AircraftSelectorButton>();
    tile->aircraftRaritySprites =
        Engine::Resources::Load<Source::Data::AircraftRaritySprites>("Tables/AircraftRaritySprites");

    tile->unlockedState = BuildFace<AircraftButtonDefaultState>(root, "UnlockedState", Engine::ButtonStyle::Primary);
    // The airline's name along the tile's top, right of the level badge and above the picture; a long one drawn
    // smaller so that it stays on the tile.
    auto callSign = HangarLabel(tile->unlockedState->GetSceneObject(), "CallSign", "", 22, FontFace::Sans,
                                UiLook::TextLight, {1, 1}, {-16, -10}, {TileSize.x - 96, 26}, Engine::Alignment::Right);
    // A name containing markup characters is shown as written instead of being read as formatting.
    callSign->SetRichText(false);
    callSign->SetShrinkToFit(true);
    tile->unlockedState->callSign = callSign;

    auto repair = BuildFace<NeedRepairsButtonState>(root, "NeedRepairState", Engine::ButtonStyle::Warning);
    // This face shows a timer at its foot, so the parts row is hidden and its references emptied.
    // The root has to be switched off first, because clearing the field drops the reference used
    // to reach it. ownedParts and requiredParts keep pointing at labels under the hidden root.
    repair->partsProgressRoot->SetActive(false);
    repair->partsProgressRoot = {};
    repair->partsProgressSlider = {};
    repair->partsLabelObject = {};
    // Moved 20 right of centre to make room for the ad icon: the 190 wide box runs from 65 to 255
    // across the tile, while the icon ends at 24 + 40 = 64.
    repair->repairTimer = HangarLabel(repair->GetSceneObject(), "RepairTimer", "", 28, FontFace::SansBold,
                                      UiLook::TextLight, {0.5f, 0}, {20, 22}, {190, 40});
    auto ad = HangarPicture(repair->GetSceneObject(), "AdIcon", "AdPlayIcon", {0, 0}, {24, 22}, {40, 40});
    repair->adIcon = Engine::Ref<Engine::SceneObject>(ad->GetSceneObject());
    tile->needRepairState = repair;

    auto canUnlock =
        BuildFace<CanUnlockByPartsButtonState>(root, "CanUnlockByPartsState", Engine::ButtonStyle::Positive);
    // The foot word takes the place of the parts row, which is hidden and detached in the same
    // order as on the repair face.
    canUnlock->partsProgressRoot->SetActive(false);
    canUnlock->partsProgressRoot = {};
    canUnlock->partsProgressSlider = {};
    canUnlock->partsLabelObject = {};
    FootWord(canUnlock->GetSceneObject(), "Unlock", "UNLOCK", UiLook::TextLight);
    tile->canUnlockByPartsState = canUnlock;

    auto store = BuildLockedFace<IapLockedButtonState>(root, "IapBuyState", Engine::ButtonStyle::Neutral);
    FootWord(store->GetSceneObject(), "Shop", "SHOP", UiLook::Primary);
    tile->iapBuyState = store;
    // The only locked face without a foot word; its parts row stays in use at the foot.
    tile->lockedByPartsState =
        BuildLockedFace<PartsLockedButtonState>(root, "LockedByPartsState", Engine::ButtonStyle::Neutral);
    auto season =
        BuildLockedFace<SeasonPassAvailableButtonState>(root, "SeasonPassAvailableState", Engine::ButtonStyle::Neutral);
    FootWord(season->GetSceneObject(), "SeasonPass", "SEASON PASS", UiLook::Tokens);
    tile->seasonPassAvailableState = season;
    auto unavailable = BuildLockedFace<SeasonPassUnavailableButtonState>(root, "SeasonPassUnavailableState",
                                                                         Engine::ButtonStyle::Neutral);
    FootWord(unavailable->GetSceneObject(), "Unavailable", "NOT AVAILABLE", UiLook::TextMuted);
    tile->seasonPassUnavailableState = unavailable;

    // Over every face: the rarity border and the upgrade mark.
    auto frame = UiFactory::CreateRect(root, "RarityFrame", TileSize);
    frame->Stretch();
    tile->rarityFrame = frame->GetSceneObject().AddComponent<Engine::Image>();
    // The frame covers the whole tile, so as a raycast target it would take the clicks meant for
    // the face buttons beneath it.
    tile->rarityFrame->SetRaycastTarget(false);
    auto upgrade = HangarPicture(root, "UpgradeIndicatorIcon", "UpgradeArrowIcon", {1, 0}, {-10, 64}, {40, 40});
    tile->upgradeIndicatorIcon = upgrade;
}

// A filler tile with the same size as an aircraft tile, so it fits the same grid cell. It has no
// button and no component of its own to fill in; its text is fixed when it is built.
void BuildComingSoonTile(Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>()->SetSizeDelta(TileSize);
    auto card = UiFactory::CreatePanel(root, "Card", TileSize);
    card->GetRectTransform().Stretch();
    card->SetColor(UiLook::Well);
    card->SetShadow(std::nullopt);
    HangarPicture(card->GetSceneObject(), "Silhouette", "ComingSoonSilhouette", {0.5f, 1}, {0, -24}, {220, 110});
    auto text = HangarLabel(card->GetSceneObject(), "Text", Translate("MORE AIRCRAFT SOON"), 22, FontFace::SansBold,
                            UiLook::TextMuted, {0.5f, 0}, {0, 40}, {TileSize.x - 2 * 28, 40});
    text->SetShrinkToFit(true); // clear of the card's rounded edge in every language
}

/// The selected route and aircraft, beside the tiles or above them.
Engine::Ref<RouteDetailsSlot> BuildRouteDetailsSlot(Engine::SceneObject& parent, Engine::Ref<Engine::Label>& selected) {
    // Parts are placed down from the panel's top edge as far as the stars, and up from its bottom
    // edge for the aircraft heading and name. The two groups nearly meet: the stars end 288 + 90 =
    // 378 down, which is 122 from the bottom, and the heading reaches up to 76 + 40 = 116. A
    // taller row needs a taller panel.
    auto panel = UiFactory::CreatePanel(parent, "RouteDetailsSlot", RoutePanelSize);
    Engine::SceneObject& object = panel->GetSceneObject();
    auto slot = object.AddComponent<RouteDetailsSlot>();
    slot->missingRouteMessage = "Please Choose Route To Proceed";
    slot->activeColor = UiLook::Primary;
    slot->inactiveColor = UiLook::TextMuted;
    const float inner = RoutePanelSize.x - 2 * UiLook::PanelPadding;

    HangarLabel(object, "RouteHeading", Translate("ROUTE"), 30, FontFace::SansBold, UiLook::TextMuted, {0.5f, 1},
                {0, -28}, {inner, 40}, Engine::Alignment::Left);
    auto destination = UiFactory::CreatePanel(object, "DestinationTextBgImage", {inner, 80});
    destination->SetShadow(std::nullopt);
    destination->SetCornerRadius(40);
    Place(destination->GetRectTransform(), {0.5f, 1}, {0, -76}, {inner, 80});
    slot->destinationTextBgImage = destination;
    // Being 100 narrower than its background and moved 20 left leaves 30 free on the left and 70
    // on the right, enough for the plane icon, which takes 24 + 40 = 64 there.
    slot->destinationName = HangarLabel(destination->GetSceneObject(), "DestinationName", "", 28, FontFace::SansBold,
                                        UiLook::TextLight, {0.5f, 0.5f}, {-20, 0}, {inner - 100, 60});
    auto international =
        UiFactory::CreateIcon(destination->GetSceneObject(), "InternationalRouteIcon", Engine::UiIcon::Plane, 40);
    Place(Rect(*international), {1, 0.5f}, {-24, 0}, {40, 40});
    slot->internationalRouteIcon = Engine::Ref<Engine::SceneObject>(international->GetSceneObject());

    // Builds one icon-and-value line. The value label is written straight into the slot field
    // passed as label, and the returned object is the whole line, so the slot can switch icon and
    // value together. Lines are 56 tall and placed 58 apart.
    auto row = [&](const std::string& name, float y, Engine::UiIcon icon, Engine::Color tint,
                   Engine::Ref<Engine::Label>& label) {
        auto rect = UiFactory::CreateRect(object, name, {inner, 56});
        Place(*rect, {0.5f, 1}, {0, y}, {inner, 56});
        auto image = UiFactory::CreateIcon(rect->GetSceneObject(), "Icon", icon, 44, tint);
        Place(Rect(*image), {0, 0.5f}, {0, 0}, {44, 44});
        label = HangarLabel(rect->GetSceneObject(), "Value", "", 34, FontFace::SansBold, UiLook::TextDark, {0, 0.5f},
                            {64, 0}, {inner - 64, 50}, Engine::Alignment::Left);
        return Engine::Ref<Engine::SceneObject>(rect->GetSceneObject());
    };
    slot->routeLengthDetails =
        row("RouteLengthDetails", -170, Engine::UiIcon::MapPin, UiLook::Primary, slot->routeLength);
    slot->routeCashReward =
        row("RouteCashReward", -228, Engine::UiIcon::Coin, Engine::Color::White(), slot->cashReward);

    auto stars = UiFactory::CreateRect(object, "StarProgressBg", {inner, 90});
    Place(*stars, {0.5f, 1}, {0, -288}, {inner, 90});
    slot->starProgressBg = Engine::Ref<Engine::SceneObject>(stars->GetSceneObject());
    // Stars are added from left to right at -110, 0 and 110 from the centre, so index 0 of
    // routeStars is the leftmost one, named Star1.
    for (int i = 0; i < 3; ++i) {
        auto star = BuildFlightStar(stars->GetSceneObject(), "Star" + std::to_string(i + 1), 56);
        Place(Rect(*star), {0.5f, 1}, {(i - 1) * 110.0f, 0}, {56, 56});
        slot->routeStars.push_back(star);
    }

    HangarLabel(object, "AircraftHeading", Translate("AIRCRAFT"), 30, FontFace::SansBold, UiLook::TextMuted, {0.5f, 0},
                {0, 76}, {inner, 40}, Engine::Alignment::Left);
    // Although it lies in the route panel, this label is handed back through the reference
    // parameter, because it belongs to the screen state and not to the slot.
    selected = HangarLabel(object, "SelectedAircraftName", "", 36, FontFace::SansBold, UiLook::TextDark, {0.5f, 0},
                           {0, 20}, {inner, 48}, Engine::Alignment::Left);
    return slot;
}

} // namespace

// The state component is added first, since the builders below write into its fields. The layout
// comes after the route panel and the scroll view because it needs the transforms of both.
Engine::Ref<Source::Ui::UiState> BuildAircraftSelectorState(Engine::SceneObject& parent) {
    auto object = BuildStateFrame(parent, "AircraftSelectorState", "HANGAR");
    auto state = object->AddComponent<AircraftSelectorState>();
    // Fills two fields at once: the slot is returned, and selectedAircraftName is set through the
    // second argument.
    state->routeDetailsSlot = BuildRouteDetailsSlot(*object, state->selectedAircraftName);

    // Tiles scrolling sideways, in whole columns: two rows right of the route in landscape, three under it
    // upright.
    auto scroll = UiFactory::CreateScrollView(*object, "AircraftScroll", {1000, RoutePanelSize.y}, false);
    Engine::SceneObject& content = scroll->GetContent()->GetSceneObject();
    // The scroll view's content may arrive with a horizontal layout group. It is removed at once,
    // not later, so that the grid is the only layout arranging the tiles when it is added.
    if (auto row = content.GetComponent<Engine::HorizontalLayoutGroup>()) {
        Engine::DestroyImmediate(row);
    }
    auto grid = content.AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize(TileSize);
    grid->SetSpacing({TileSpacing, TileSpacing});
    // Tiles fill a column downwards before starting the next. With two rows, the first and second
    // tiles form the first column and the third begins the next, so the grid grows sideways, the
    // way it scrolls.
    grid->SetStartAxis(Engine::GridLayoutGroup::StartAxis::Vertical);
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedRowCount);
    constexpr float GridPadding = 6;
    grid->SetPadding({0, 0, GridPadding, GridPadding});
    // Height of a view that shows the given number of rows uncut, with spacing between them and
    // padding above and below: rows(2) is 500 and rows(3) is 3 * 236 + 2 * 16 + 12 = 752.
    auto rows = [](int count) { return count * TileSize.y + (count - 1) * TileSpacing + 2 * GridPadding; };

    const Engine::Vec2 top{0, 1};
    const Engine::Vec2 topCentre{0.5f, 1};
    // Where the tiles begin in landscape: past the route panel's own left offset and width, plus a
    // gap of 24.
    const float left = UiLook::SafeMargin + 8 + RoutePanelSize.x + 24;
    constexpr float Below = -140;
    auto layout = object->AddComponent<Engine::OrientedLayout>();
    // The first set of values is for landscape, with the panel at the top left; the second is for
    // upright, with it centred at the top. Both start 140 below the parent's top.
    layout->Place(*Engine::RectTransform::Of(state->routeDetailsSlot->GetSceneObject()),
                  {top, top, top, {UiLook::SafeMargin + 8, Below}, RoutePanelSize},
                  {topCentre, topCentre, topCentre, {0, Below}, RoutePanelSize});
    // Top of the tiles when upright: -140 - 500 - 30 = -670, which leaves 30 between the route
    // panel and the grid.
    const float underRoute = Below - RoutePanelSize.y - 30;
    // The anchors span the parent's full width, so the x size is an amount added to that width.
    // The negative value takes off the left offset and the right margin, and the view follows the
    // screen's width.
    layout->Place(*Engine::RectTransform::Of(scroll->GetSceneObject()),
                  {top, {1, 1}, top, {left, Below}, {-left - UiLook::SafeMargin, rows(2)}},
                  {top, {1, 1}, top, {UiLook::SafeMargin, underRoute}, {-2 * UiLook::SafeMargin, rows(3)}});
    // The row counts must agree with rows(2) and rows(3) above, or the view's height would no
    // longer fit the rows in it.
    layout->Count(*grid, 2, 3);
    layout->WholeColumns(*Engine::RectTransform::Of(scroll->GetSceneObject()), *grid);
    state->aircraftGrid = Engine::Ref<Engine::SceneObject>(content);
    // Both templates are found by name, so RegisterAircraftSelectorTemplates has to run before
    // this screen is built.
    state->aircraftButtonTemplate = Engine::TemplateLibrary::Find(AircraftSelectorButtonTemplate);
    state->comingSoonTemplate = Engine::TemplateLibrary::Find(ComingSoonTemplate);
    return state;
}

// Registers the builders under the same name constants that BuildAircraftSelectorState looks up,
// so renaming a constant keeps both ends in step.
void RegisterAircraftSelectorTemplates() {
    Engine::TemplateLibrary::Register(Engine::Template(AircraftSelectorButtonTemplate, BuildAircraftSelectorButton));
    Engine::TemplateLibrary::Register(Engine::Template(ComingSoonTemplate, BuildComingSoonTile));
}

} // namespace Content::Templates::Ui
