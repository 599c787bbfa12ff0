/*
 * Builds the player's profile modal, the modal that picks an airline icon and its colour, and the
 * tile templates the picker uses. RegisterProfileTemplates puts the tiles in the template library,
 * and BuildProfileModals looks them up there while it builds, so registration has to come first.
 * Both modals load the same icon table and are appended to the manager's modals, the profile
 * before the picker. The picker's grids are left empty here; it receives the templates, the table
 * and the grids to work with.
 */
#include "Content/Templates/Ui/HangarWidgets.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/GridLayoutGroup.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Data/AirlineIconsData.h"
#include "Source/Ui/MainMenu/AirlineIconSelectorPanel.h"
#include "Source/Ui/MainMenu/AirlineIconWidget.h"
#include "Source/Ui/MainMenu/ProfilePanel.h"

#include <array>
#include <functional>

namespace Content::Templates::Ui {

using Engine::Alignment;
using Engine::ButtonStyle;
using Engine::FontFace;
using Engine::Ref;
using Engine::SceneObject;
using Engine::UiFactory;
using Engine::UiLook;
using Source::Ui::MainMenu::AirlineIconColorWidget;
using Source::Ui::MainMenu::AirlineIconSelectorPanel;
using Source::Ui::MainMenu::AirlineIconWidget;
using Source::Ui::MainMenu::ProfilePanel;

namespace {

// The offsets below are measured from these panels' edges, so a change of height moves the rows
// hung from the top against the buttons set from the bottom.
constexpr Engine::Vec2 ProfileSize{1000, 820};
constexpr Engine::Vec2 PickerSize{1000, 880};
constexpr Engine::Vec2 IconCell{150, 150};
constexpr Engine::Vec2 ColorCell{110, 110};

Ref<SceneObject> ObjectOf(const Engine::Component& component) {
    return Ref<SceneObject>(component.GetSceneObject());
}

// Both modals load by this one path, so the badge on the profile and the choices in the picker
// come from the same table.
std::shared_ptr<Source::Data::AirlineIconsData> IconsData() {
    return Engine::Resources::Load<Source::Data::AirlineIconsData>("Tables/AirlineIconsData");
}

Ref<Engine::Button> CloseCross(SceneObject& panel) {
    auto close = UiFactory::CreateIconButton(panel, "CloseButton", Engine::UiIcon::Close);
    Place(*Engine::RectTransform::Of(close->GetSceneObject()), {1, 1}, {-24, -24}, {88, 88});
    return close;
}

/// A tile of `cell`: a pale square that takes the tap, the primary ring behind it while marked, `picture` on the
/// square and a tick on its corner.
template <class Tile>
void BuildTile(SceneObject& root, Engine::Vec2 cell, const std::function<Ref<Engine::Image>(SceneObject&)>& picture) {
    // The root of a template starts bare, so it gets its rectangle and size before any child is
    // stretched or placed against it. Children are then made from back to front: ring, face,
    // picture, tick.
    auto rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(cell);
    auto tile = root.AddComponent<Tile>();
    auto ring = UiFactory::CreatePanel(root, "Selected", cell);
    ring->GetRectTransform().Stretch();
    ring->SetColor(UiLook::Primary);
    ring->SetShadow(std::nullopt);
    ring->SetRaycastTarget(false);
    auto face = UiFactory::CreatePanel(root, "Face", cell);
    // The inset of 8 on each side is what makes the ring visible as a border. A 150 cell gets a
    // 134 face and a 110 cell a 94 face.
    face->GetRectTransform().Stretch({8, 8}, {8, 8});
    face->SetColor(UiLook::Well);
    face->SetShadow(std::nullopt);
    // The button sits on the face, which is the one graphic of the tile left to take touches. The
    // ring, picture and tick are siblings of the face, not its children, so a touch caught by one
    // of them would not reach this button.
    auto button = face->GetSceneObject().AddComponent<Engine::Button>();
    button->SetTargetGraphic(face);
    BindClick(*button, tile, &Tile::SelectTap);
    // The callback makes the part that differs between the two tiles. It runs after the face and
    // before the tick, so the picture lands between them.
    tile->icon = picture(root);
    tile->icon->SetRaycastTarget(false);
    auto tick = UiFactory::CreateIcon(root, "Tick", Engine::UiIcon::Tick, 40, UiLook::Positive);
    tick->SetRaycastTarget(false);
    Place(*Engine::RectTransform::Of(tick->GetSceneObject()), {1, 1}, {-4, -4}, {40, 40});
    // The tile gets the whole objects of the ring and the tick, so both marks of a selection can
    // be switched together.
    tile->selected = ObjectOf(*ring);
    tile->tick = ObjectOf(*tick);
}

void BuildIconTile(SceneObject& root) {
    BuildTile<AirlineIconWidget>(root, IconCell, [](SceneObject& tile) {
        return UiFactory::CreateIcon(tile, "Icon", Engine::UiIcon::Plane, 100);
    });
}

void BuildColorTile(SceneObject& root) {
    BuildTile<AirlineIconColorWidget>(root, ColorCell, [](SceneObject& tile) {
        auto swatch = UiFactory::CreatePanel(tile, "Icon", {70, 70});
        // Half of the 70 side, which turns the square panel into a round swatch.
        swatch->SetCornerRadius(35);
        swatch->SetShadow(std::nullopt);
        return swatch;
    });
}

Ref<Engine::GridLayoutGroup> BuildGrid(SceneObject& panel, const std::string& name, Engine::Vec2 cell, int columns,
                                       float top, float height) {
    // Each column is given its cell and a gap of 16, one gap more than the row needs. Four cells
    // of 150 take 648 with their three gaps and the rectangle is 664 wide, so a full row fits and
    // is centred.
    const Engine::Vec2 size{columns * (cell.x + 16), height};
    auto rect = UiFactory::CreateRect(panel, name, size);
    Place(*rect, {0.5f, 1}, {0, top}, size);
    auto grid = rect->GetSceneObject().AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing({16, 16});
    // A fixed column count makes further tiles wrap into new rows instead of widening the grid.
    // The height given by the caller sets only the rectangle.
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    grid->SetChildAlignment(Alignment::Top);
    return grid;
}

void BuildProfile(SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "ProfilePanel", ProfileSize);
    // The frame helper returns the inner panel. The modal's component goes on the object above it,
    // while the content below goes into the panel.
    auto profile = panel->GetSceneObject().GetParent()->AddComponent<ProfilePanel>();
    profile->icons = IconsData();
    SceneObject& area = panel->GetSceneObject();
    HangarLabel(area, "Title", Translate("PROFILE"), UiLook::HeadingSize, FontFace::SansBold, UiLook::TextDark,
                {0.5f, 1}, {0, -40}, {800, 80});
    BindClick(*CloseCross(area), profile, &ProfilePanel::Close);

    auto disc = UiFactory::CreatePanel(area, "IconBadge", {150, 150});
    disc->SetCornerRadius(75);
    disc->SetShadow(std::nullopt);
    disc->SetColor(UiLook::TextDark);
    Place(disc->GetRectTransform(), {0, 1}, {60, -150}, {150, 150});
    profile->iconImage = UiFactory::CreateIcon(disc->GetSceneObject(), "AirlineIcon", Engine::UiIcon::Plane, 100);
    profile->airLineNameText = HangarLabel(area, "AirlineName", "", 52, FontFace::SansBold, UiLook::TextDark, {0, 1},
                                           {240, -190}, {700, 70}, Alignment::Left);
    profile->airLineNameText->SetRichText(false); // typed by the player

    // One table drives all the statistics rows. The member pointer says which label field of the
    // profile receives the row's value label, so a new statistic needs one more entry here and a
    // matching field.
    struct Row {
        const char* name;
        const char* term;
        Ref<Engine::Label> ProfilePanel::*field;
    };
    constexpr std::array<Row, 5> rows{{
        {"TotalMilesFlown", "MILES FLOWN", &ProfilePanel::totalMilesFlownText},
        {"TotalStars", "PILOT STARS", &ProfilePanel::totalStars},
        {"SuccessfulFlights", "SUCCESSFUL FLIGHTS", &ProfilePanel::successfulFlightsText},
        {"SuccessfulWaterLands", "WATER LANDINGS", &ProfilePanel::successfulWaterLandsText},
        {"DailyTasks", "DAILY TASKS DONE", &ProfilePanel::dailyTasksText},
    }};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are 56 high and 68 apart, leaving gaps of 12. The first hangs at -340 and the fifth
        // at -340 - 272 = -612, so its lower edge is at -668 of the panel's 820. A sixth row would
        // end at -736 and come close to the buttons at the bottom.
        const float y = -340 - 68 * static_cast<float>(i);
        auto well = UiFactory::CreatePanel(area, std::string(rows[i].name) + "Row", {880, 56});
        well->SetColor(UiLook::Well);
        well->SetShadow(std::nullopt);
        well->SetCornerRadius(16);
        Place(well->GetRectTransform(), {0.5f, 1}, {0, y}, {880, 56});
        HangarLabel(well->GetSceneObject(), "Name", Translate(rows[i].term), UiLook::BodySize, FontFace::Sans,
                    UiLook::TextDark, {0, 0.5f}, {24, 0}, {560, 50}, Alignment::Left);
        (*profile).*(rows[i].field) =
            HangarLabel(well->GetSceneObject(), rows[i].name, "", UiLook::BodySize, FontFace::SansBold,
                        UiLook::TextDark, {1, 0.5f}, {-24, 0}, {280, 50}, Alignment::Right);
    }

    BindClick(*HangarButton(area, "RenameButton", "RENAME", ButtonStyle::Neutral, {0.5f, 0}, {-220, 40},
                            {400, UiLook::ButtonHeight}),
              profile, &ProfilePanel::ChangeAirlineName);
    BindClick(*HangarButton(area, "ChangeIconButton", "CHANGE ICON", ButtonStyle::Primary, {0.5f, 0}, {220, 40},
                            {400, UiLook::ButtonHeight}),
              profile, &ProfilePanel::OpenAirlineIconSelector);
    manager.modals.push_back(profile);
}

void BuildIconSelector(SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "AirlineIconSelectorPanel", PickerSize);
    auto picker = panel->GetSceneObject().GetParent()->AddComponent<AirlineIconSelectorPanel>();
    picker->iconsData = IconsData();
    // Looked up by name at build time. These are templates for the tiles, so no tile exists in the
    // grids yet.
    picker->iconWidgetTemplate = Engine::TemplateLibrary::Find(AirlineIconWidgetTemplate);
    picker->iconColorWidgetTemplate = Engine::TemplateLibrary::Find(AirlineIconColorWidgetTemplate);
    SceneObject& area = panel->GetSceneObject();
    HangarLabel(area, "Title", Translate("AIRLINE ICON"), UiLook::HeadingSize, FontFace::SansBold, UiLook::TextDark,
                {0.5f, 1}, {0, -40}, {800, 80});
    // Stored on the picker with no click bound here, unlike the profile's cross, which is bound to
    // Close right away.
    picker->closeButton = CloseCross(area);
    // The height is two rows of 150 and one gap, 316 in all. From -140 the grid reaches -456,
    // which leaves 24 above the colour title at -480.
    picker->iconGrid = BuildGrid(area, "IconGrid", IconCell, 4, -140, 2 * IconCell.y + 16);
    HangarLabel(area, "ColourTitle", Translate("ICON COLOUR"), 44, FontFace::SansBold, UiLook::TextDark, {0.5f, 1},
                {0, -480}, {800, 60});
    // Five columns and two rows of 110 give a height of 236, so the grid ends at -796 inside the
    // picker's 880.
    picker->colorGrid = BuildGrid(area, "ColorGrid", ColorCell, 5, -560, 2 * ColorCell.y + 16);
    manager.modals.push_back(picker);
}

} // namespace

void RegisterProfileTemplates() {
    // The names are the same constants the picker searches for. The build functions are passed,
    // not called, here.
    Engine::TemplateLibrary::Register(Engine::Template(AirlineIconWidgetTemplate, BuildIconTile));
    Engine::TemplateLibrary::Register(Engine::Template(AirlineIconColorWidgetTemplate, BuildColorTile));
}

void BuildProfileModals(SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    BuildProfile(root, manager);
    BuildIconSelector(root, manager);
}

} // namespace Content::Templates::Ui
