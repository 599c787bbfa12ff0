/*
 * Builds the main menu's header as two rows hung from the top of the screen and fills in the
 * references its Header component works with. The first row is a strip that acts as one button and
 * holds the airline's badge, name, miles and stars. The second has the map bar at the left and the
 * cash and token counters at the right. Texts start empty here, and the positions are computed
 * from shared row heights, so a change to one height moves what lies below it.
 */
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Data/Resources.h"
#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Data/AirlineIconsData.h"

namespace Content::Templates::Ui {

using Engine::UiFactory;
using Engine::UiLook;
using Source::Ui::MainMenu::ActiveMapDetailsUi;

namespace {

// The two rows and their gap give the header's height, 124 + 14 + 76 = 214, and row two starts 124
// + 14 = 138 below the header's top.
constexpr float RowOne = 124;
constexpr float RowGap = 14;
constexpr float RowTwo = 76;

Engine::Ref<Engine::Label> BarLabel(Engine::SceneObject& bar, const std::string& name, Engine::Color color) {
    // The width of 10 is only a start value: the map bar's row controls the width of its children,
    // while the height of 48 stays as given.
    auto label = UiFactory::CreateLabel(bar, name, "", 32, Engine::FontFace::SansBold, color, {10, 48});
    label->SetWrap(false);
    label->SetAlignment(Engine::Alignment::Left);
    return label;
}

/// The map screen's bar: pin, country, city, and the map's stars as "12 / 45".
Engine::Ref<ActiveMapDetailsUi> BuildMapBar(Engine::SceneObject& header) {
    auto bar = BuildPill(header, "ActiveMapDetailsUi", 0);
    // The pivot is the top left corner, so the bar keeps its left edge and grows to the right as
    // its texts get longer.
    bar->SetPivot({0, 1});
    bar->SetPlacement({0, 1}, {0, 1}, {UiLook::SafeMargin, -(RowOne + RowGap)}, {0, RowTwo});
    auto row = bar->GetSceneObject().AddComponent<Engine::HorizontalLayoutGroup>();
    row->SetPadding({20, 28, 0, 0});
    row->SetSpacing(14);
    row->SetChildAlignment(Engine::Alignment::Left);
    // Widths follow the content and heights do not, so the icons and labels keep their own heights
    // within the 76 of the row.
    row->SetChildControlSize(true, false);
    row->SetChildForceExpand(false, false);
    // The placement above leaves the width at 0, and this fitter sets it to what the row's
    // children and padding ask for.
    auto fitter = bar->GetSceneObject().AddComponent<Engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto details = bar->GetSceneObject().AddComponent<ActiveMapDetailsUi>();
    // The row lays its children out in the order they are created, so the calls from here to the
    // total stars must stay in reading order.
    UiFactory::CreateIcon(bar->GetSceneObject(), "MapPin", Engine::UiIcon::MapPin, 48);
    details->activeCountryName = BarLabel(bar->GetSceneObject(), "ActiveCountryName", UiLook::TextDark);
    details->activeCityName = BarLabel(bar->GetSceneObject(), "ActiveCityName", UiLook::Primary);
    UiFactory::CreateIcon(bar->GetSceneObject(), "StarIcon", Engine::UiIcon::Star, 44);
    details->mapAcquiredStars = BarLabel(bar->GetSceneObject(), "MapAcquiredStars", UiLook::TextDark);
    auto slash = BarLabel(bar->GetSceneObject(), "Of", UiLook::TextMuted);
    slash->SetText("/");
    details->mapTotalStars = BarLabel(bar->GetSceneObject(), "MapTotalStars", UiLook::TextMuted);
    return details;
}

} // namespace

Engine::Ref<Source::Ui::MainMenu::Header> BuildHeader(Engine::SceneObject& parent) {
    auto rect = UiFactory::CreateRect(parent, "Header", {});
    rect->SetPivot({0.5f, 1});
    // Anchored to both top corners, the header takes its parent's width, so the 0 in the size
    // means nothing is added to it. Only the height is a real measure.
    rect->SetPlacement({0, 1}, {1, 1}, {0, -UiLook::SafeMargin}, {0, RowOne + RowGap + RowTwo});
    Engine::SceneObject& header = rect->GetSceneObject();
    auto component = header.AddComponent<Source::Ui::MainMenu::Header>();
    component->icons = Engine::Resources::Load<Source::Data::AirlineIconsData>("Tables/AirlineIconsData");

    // Row one: who flies (icon, name, miles) on a white strip, the pilot's stars at its right end.
    auto strip = UiFactory::CreatePanel(header, "Profile", {});
    auto stripRect = Engine::RectTransform::Of(strip->GetSceneObject());
    stripRect->SetPivot({0.5f, 1});
    // With stretched anchors the size is a difference from the header's width, so minus two
    // margins leaves one SafeMargin free at each side.
    stripRect->SetPlacement({0, 1}, {1, 1}, {0, 0}, {-2 * UiLook::SafeMargin, RowOne});
    auto profileButton = strip->GetSceneObject().AddComponent<Engine::Button>();
    // The strip's own panel is the button's graphic, which makes the whole strip the way into the
    // profile and not just the badge.
    profileButton->SetTargetGraphic(strip);
    BindClick(*profileButton, component, &Source::Ui::MainMenu::Header::OpenProfile);
    auto disc = UiFactory::CreatePanel(strip->GetSceneObject(), "AirlineBadge", {96, 96});
    // Half of the 96 side, which turns the square panel into a disc.
    disc->SetCornerRadius(48);
    disc->SetShadow(std::nullopt);
    disc->SetColor(UiLook::TextDark);
    Place(*Engine::RectTransform::Of(disc->GetSceneObject()), {0, 0.5f}, {16, 0}, {96, 96});
    component->airlineIcon = UiFactory::CreateIcon(disc->GetSceneObject(), "AirlineIcon", Engine::UiIcon::Plane, 64);

    // The badge's inset, its width and a gap: texts start 132 from the strip's left edge. It has
    // to follow the badge's placement above.
    const float textLeft = 16 + 96 + 20;
    // Room for the stars at the right end: their width of 170, plus 32 for the inset of 16 and a
    // gap of 16. Together with textLeft the texts give up 132 + 202 = 334 of the strip's width.
    const float textRight = 170 + 32;
    auto name = UiFactory::CreateLabel(strip->GetSceneObject(), "AirlineName", "", 42, Engine::FontFace::SansBold,
                                       UiLook::TextDark);
    name->SetRichText(false); // typed by the player
    name->SetWrap(false);
    name->SetAlignment(Engine::Alignment::Left);
    auto nameRect = Engine::RectTransform::Of(name->GetSceneObject());
    nameRect->SetPivot({0, 1});
    // The name hangs from the top and the miles below stand on the bottom. In a strip 124 high the
    // name covers 12 to 68 from the top and the miles 70 to 110, so the two lines stay 2 apart.
    nameRect->SetPlacement({0, 1}, {1, 1}, {textLeft, -12}, {-(textLeft + textRight), 56});
    auto miles = UiFactory::CreateLabel(strip->GetSceneObject(), "MilesTravelled", "", 28, Engine::FontFace::Sans,
                                        UiLook::TextMuted);
    miles->SetWrap(false);
    miles->SetAlignment(Engine::Alignment::Left);
    auto milesRect = Engine::RectTransform::Of(miles->GetSceneObject());
    milesRect->SetPivot({0, 0});
    milesRect->SetPlacement({0, 0}, {1, 0}, {textLeft, 14}, {-(textLeft + textRight), 40});
    component->airlineName = name;
    component->milesTravelled = miles;

    component->totalStarsRating = BuildTotalStarsRating(strip->GetSceneObject(), "TotalStarsRating");
    Place(*Engine::RectTransform::Of(component->totalStarsRating->GetSceneObject()), {1, 0.5f}, {-16, 0}, {170, 76});

    // Row two: the map bar at the left (on the map screen only), the counters at the right.
    component->activeMapDetailsUi = BuildMapBar(header);
    component->tokensUpdater = BuildResourceCounter(header, "TokensUpdater", Source::Tools::CurrencyType::Tokens, 200);
    Place(*Engine::RectTransform::Of(component->tokensUpdater->GetSceneObject()), {1, 1},
          {-UiLook::SafeMargin, -(RowOne + RowGap)}, {200, RowTwo});
    component->cashUpdater = BuildResourceCounter(header, "CashUpdater", Source::Tools::CurrencyType::Cash, 240);
    // Shifted further left by the token counter's width of 200 and a gap of 16. If that counter is
    // resized, the 200 here must change with it.
    Place(*Engine::RectTransform::Of(component->cashUpdater->GetSceneObject()), {1, 1},
          {-UiLook::SafeMargin - 200 - 16, -(RowOne + RowGap)}, {240, RowTwo});
    return component;
}

} // namespace Content::Templates::Ui
