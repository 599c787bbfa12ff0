/*
 * Builds the main menu's shop as scene objects wired into an IAPShopState: a row of tabs, a
 * scrolling column of product segments and the purchase status panels. One table, Groups, drives
 * both tabs and segments, so they share their order. RegisterShopTemplates puts a builder for each
 * kind of tile into the TemplateLibrary, and BuildShopState hands each segment the template found
 * under its tile's name, so registration has to come first. The tile builders start from
 * BuildTile, which lays out the common card and fills the view's references, then add, hide or
 * rewire what their own view needs.
 */
#include "Content/Templates/Ui/HangarWidgets.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Core/EnumNames.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/ContentSizeFitter.h"
#include "Engine/Ui/GridLayoutGroup.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Crates/CrateConfiguration.h"
#include "Source/Data/AircraftRaritySprites.h"
#include "Source/Purchasing/ProductDatabase.h"
#include "Source/Ui/Shop/CurrencyProductViews.h"
#include "Source/Ui/Shop/IAPProductView.h"
#include "Source/Ui/Shop/IAPShopState.h"
#include "Source/Ui/Shop/ShopNavigationalButton.h"
#include "Source/Ui/Shop/ShopSegment.h"
#include "Source/Ui/Widgets/RectScroller.h"

#include <algorithm>
#include <array>

namespace Content::Templates::Ui {

using Engine::FontFace;
using Engine::UiFactory;
using Engine::UiLook;
using Source::Purchasing::ProductGroup;
using namespace Source::Ui::Shop;

namespace {

// The tile builders place their parts by fixed offsets within this size, and the grid uses it as
// its cell, so a change here means checking those offsets too.
constexpr Engine::Vec2 TileSize{300, 400};
constexpr float TileSpacing = 20;
// Leaves 16 on each side of the tile: 300 - 32 = 268.
constexpr float TileInner = TileSize.x - 32;
constexpr Engine::Vec2 BuyButtonSize{TileInner, 72};
// The narrowest tab; longer words widen theirs. Sized so that every English tab fits in one landscape row.
constexpr float TabWidth = 110;
constexpr float TabTextSize = 22;
constexpr float TabPadding = 16;

/// The shop's groups in the order of its segments and tabs, with the heading term of each.
struct Group {
    ProductGroup group;
    // A translation term, not display text: it goes through Translate for both the tab and the
    // segment's heading.
    const char* term;
};
// The array's size has to follow its entries: one too many does not compile, while one too few
// leaves a last Group with a null term. A new group without a case of its own in BuildShopState
// gets an IAPShopSegment with the plain store tile.
constexpr std::array<Group, 10> Groups{{{ProductGroup::StarterPack, "STARTER PACK"},
                                        {ProductGroup::SeasonPass, "SEASON PASS"},
                                        {ProductGroup::Bundle, "BUNDLE"},
                                        {ProductGroup::Aircrafts, "AIRCRAFT"},
                                        {ProductGroup::Upgrades, "UPGRADES"},
                                        {ProductGroup::NoAdsOffer, "NO ADS"},
                                        {ProductGroup::AircraftParts, "AIRCRAFT PARTS"},
                                        {ProductGroup::Crates, "CRATES"},
                                        {ProductGroup::Cash, "CASH"},
                                        {ProductGroup::Token, "TOKENS"}}};

namespace Names {
// Keys into the TemplateLibrary. Registration and lookup both go through these constants, so a
// tile's name cannot differ between the two.
constexpr const char* StarterPack = "ShopStarterPackTile";
constexpr const char* SeasonPass = "ShopSeasonPassTile";
constexpr const char* Bundle = "ShopBundleTile";
constexpr const char* Aircraft = "ShopAircraftTile";
constexpr const char* Upgrade = "ShopUpgradeTile";
constexpr const char* NoAds = "ShopNoAdsTile";
constexpr const char* Store = "ShopStoreTile";
constexpr const char* Cash = "ShopCashTile";
constexpr const char* Crate = "ShopCrateTile";
constexpr const char* Package = "ShopPackageTile";
} // namespace Names

// Gives the live rect of the component's object, so that changes act on the object itself. The
// object must have a RectTransform, as the pointer is dereferenced unchecked.
Engine::RectTransform& Rect(const Engine::Component& component) {
    return *Engine::RectTransform::Of(component.GetSceneObject());
}

/// A small body line across the tile, shrunk to stay on it.
Engine::Ref<Engine::Label> TileLine(Engine::SceneObject& tile, const std::string& name, float y, float fontSize = 22,
                                    Engine::Color color = UiLook::TextMuted) {
    auto label =
        HangarLabel(tile, name, "", fontSize, FontFace::SansBold, color, {0.5f, 1}, {0, y}, {TileInner, fontSize + 10});
    label->SetShrinkToFit(true);
    return label;
}

/// The common tile: card, name, picture, description, buy button and owned mark. A store tile shows the store's
/// price on its button; a currency tile lays a price tag there instead.
template <class View>
Engine::Ref<View> BuildTile(Engine::SceneObject& root, bool priceTag) {
    // The rect and its size come first, because the card is then stretched over it. View can be
    // any type with the fields filled below; it needs `priceText` even for a currency tile, since
    // both branches of the price choice are compiled.
    root.AddComponent<Engine::RectTransform>()->SetSizeDelta(TileSize);
    // The card has to stay the root's first child: the tile builders that add parts find it again
    // with GetChildren().front().
    auto card = UiFactory::CreatePanel(root, "Card", TileSize);
    card->GetRectTransform().Stretch();
    card->SetCornerRadius(UiLook::PanelRadius);
    card->SetColor(UiLook::Panel);
    auto view = root.AddComponent<View>();
    Engine::SceneObject& face = card->GetSceneObject();

    // The parts are stacked from the top: the name takes 18 to 56, the picture 62 to 192 and the
    // description 200 to 260. The button's top edge is at 400 - 16 - 72 = 312, which leaves 260 to
    // 312 free for what a tile adds.
    view->productNameText = HangarLabel(face, "ProductName", "", 28, FontFace::SansBold, UiLook::TextDark, {0.5f, 1},
                                        {0, -18}, {TileInner, 38});
    view->productNameText->SetShrinkToFit(true);
    view->productImage = HangarPicture(face, "ProductImage", "", {0.5f, 1}, {0, -62}, {200, 130});
    auto description = HangarLabel(face, "ProductDescription", "", 20, FontFace::Sans, UiLook::TextMuted, {0.5f, 1},
                                   {0, -200}, {TileInner, 60});
    description->SetWrap(true);
    description->SetShrinkToFit(true);
    view->productDescriptionText = description;

    // Its words are the price, not a term.
    auto buy = UiFactory::CreateButton(
        face, "BuyButton", "", priceTag ? Engine::ButtonStyle::Neutral : Engine::ButtonStyle::Positive, BuyButtonSize);
    Place(Rect(*buy), {0.5f, 0}, {0, 16}, BuyButtonSize);
    view->buyButton = buy;
    // The button's own label is looked up before a currency tile puts its price tag on the button,
    // so no text of the tag can be taken for it.
    auto price = buy->GetSceneObject().GetComponentInChildren<Engine::Label>(true);
    if (priceTag) {
        // The label is hidden rather than removed, and `priceText` stays unset: the price is shown
        // by the tag that the caller adds with TagOnButton.
        price->GetSceneObject().SetActive(false);
    } else {
        price->SetShrinkToFit(true);
        view->priceText = price;
    }

    // The owned mark has the buy button's exact place and size, so it stands in for the button
    // when shown. Half the height as radius, 36, rounds its ends fully.
    auto owned = UiFactory::CreatePanel(face, "Purchased", BuyButtonSize);
    owned->SetColor(UiLook::Well);
    owned->SetCornerRadius(BuyButtonSize.y / 2);
    owned->SetShadow(std::nullopt);
    Place(owned->GetRectTransform(), {0.5f, 0}, {0, 16}, BuyButtonSize);
    auto tick = UiFactory::CreateIcon(owned->GetSceneObject(), "Tick", Engine::UiIcon::Tick, 40, UiLook::Positive);
    Place(Rect(*tick), {0, 0.5f}, {20, 0}, {40, 40});
    // Moved 20 to the right of the centre to clear the tick: the box is 268 - 90 = 178 wide and
    // starts at 134 + 20 - 89 = 65, while the tick ends at 60.
    HangarLabel(owned->GetSceneObject(), "Owned", Translate("OWNED"), 28, FontFace::SansBold, UiLook::Positive,
                {0.5f, 0.5f}, {20, 0}, {TileInner - 90, 40});
    // A new tile starts as not owned; the view gets the object so that it can show it.
    owned->GetSceneObject().SetActive(false);
    view->purchasedObject = Engine::Ref<Engine::SceneObject>(owned->GetSceneObject());
    return view;
}

/// The price tag centred on the tile's buy button.
Engine::Ref<Source::Ui::CurrencyButton> TagOnButton(const Engine::Ref<Engine::Button>& button) {
    // As a child of the button, the tag is hidden and shown together with it. At 60 high it leaves
    // 6 of the 72 high button free above and below.
    auto tag = BuildPriceTag(button->GetSceneObject(), "CurrencyButton", 180);
    Place(Rect(*tag), {0.5f, 0.5f}, {0, 0}, {180, 60});
    return tag;
}

// This tile and the bundle, upgrade, no-ads and season pass tiles add nothing to the common one.
// They differ only in the view type that BuildTile attaches, so the returned view is not needed.
void BuildStoreTile(Engine::SceneObject& root) {
    BuildTile<IAPProductView>(root, false);
}

void BuildBundleTile(Engine::SceneObject& root) {
    BuildTile<BundleIAPProductView>(root, false);
}

void BuildUpgradeTile(Engine::SceneObject& root) {
    BuildTile<UpgradeIAPProductView>(root, false);
}

void BuildNoAdsTile(Engine::SceneObject& root) {
    BuildTile<NoAdsOfferView>(root, false);
}

void BuildSeasonPassTile(Engine::SceneObject& root) {
    BuildTile<SeasonPassProductView>(root, false);
}

void BuildAircraftTile(Engine::SceneObject& root) {
    auto view = BuildTile<AircraftIAPProductView>(root, false);
    Engine::SceneObject& face = *root.GetChildren().front();
    // The stats take the description's place. The label is switched off, and the view's reference
    // is emptied so that the view no longer holds a text that is not shown.
    view->productDescriptionText->GetSceneObject().SetActive(false);
    view->productDescriptionText = {};
    // The same picture serves under another field: it is handed over before `productImage` is
    // cleared, otherwise the reference would be lost.
    view->backgroundAircraftImage = view->productImage;
    view->productImage = {};
    // Three stats side by side where the description would be.
    constexpr float Column = TileInner / 3;
    // Columns 0, 1 and 2 become offsets of -1, 0 and 1 column widths from the centre. With Column
    // = 268 / 3, about 89.3, the labels stand at -89.3, 0 and 89.3, each about 83.3 wide, which
    // leaves a gap of 6 between neighbours.
    auto stat = [&](const std::string& name, int column, Engine::Color color) {
        auto label = HangarLabel(face, name, "", 24, FontFace::SansBold, color, {0.5f, 1},
                                 {(static_cast<float>(column) - 1) * Column, -212}, {Column - 6, 34});
        // A jet's fuel in gallons is four digits and the unit: it shrinks rather than run into its neighbour.
        label->SetShrinkToFit(true);
        return label;
    };
    view->cpStat = stat("CpStat", 0, UiLook::Primary);
    view->cashBonusStat = stat("CashBonusStat", 1, UiLook::Darker(UiLook::Cash));
    view->fuelCapacityStat = stat("FuelCapacityStat", 2, UiLook::TextMuted);
}

void BuildStarterPackTile(Engine::SceneObject& root) {
    auto view = BuildTile<StarterPackIAPProductView>(root, false);
    Engine::SceneObject& face = *root.GetChildren().front();
    // The three lines below fill the room of the hidden description. They are set 30 apart, and
    // the last ends at 256 + 32 = 288, above the button's top edge at 312.
    view->productDescriptionText->GetSceneObject().SetActive(false);
    view->productDescriptionText = {};
    view->cash = TileLine(face, "Cash", -196, 22, UiLook::Darker(UiLook::Cash));
    view->tokens = TileLine(face, "Tokens", -226, 22, UiLook::Tokens);
    view->crates = TileLine(face, "Crates", -256, 22, UiLook::Primary);
}

void BuildCashTile(Engine::SceneObject& root) {
    auto view = BuildTile<CashProductView>(root, true);
    // `view->buyButton` was set by BuildTile; the tag is laid on that same button, so the whole
    // button stays the thing to press.
    view->currencyButton = TagOnButton(view->buyButton);
}

void BuildCrateTile(Engine::SceneObject& root) {
    auto view = BuildTile<CrateProductView>(root, true);
    // Among the tiles built here, only this one asks to tick from the start.
    view->ActorTick().SetStartWithTickEnabled(true);
    Engine::SceneObject& face = *root.GetChildren().front();
    view->currencyButton = TagOnButton(view->buyButton);
    view->productDescriptionText->GetSceneObject().SetActive(false);
    view->productDescriptionText = {};

    // A pill under the timer line: the timer takes 206 to 238 from the top and the pill 244 to
    // 284, so both fit between the picture and the button at 312.
    auto progress = UiFactory::CreatePanel(face, "FreeAdProgress", {76, 40});
    progress->SetColor(UiLook::Well);
    progress->SetCornerRadius(20);
    progress->SetShadow(std::nullopt);
    Place(progress->GetRectTransform(), {0.5f, 1}, {0, -244}, {76, 40});
    view->freeAdProgressText = HangarLabel(progress->GetSceneObject(), "FreeAdProgressText", "", 22, FontFace::SansBold,
                                           UiLook::TextDark, {0.5f, 0.5f}, {0, 0}, {68, 32});
    view->timerText = TileLine(face, "TimerText", -206, 22, UiLook::Primary);

    // The free button lies exactly over the buy button and starts hidden, so a new tile shows its
    // price until the view is told to offer the free one. The view gets the whole object, so the
    // icon on it goes with it.
    auto free =
        HangarButton(face, "FreeAdButton", "FREE", Engine::ButtonStyle::Positive, {0.5f, 0}, {0, 16}, BuyButtonSize);
    auto ad = HangarPicture(free->GetSceneObject(), "AdIcon", "AdPlayIcon", {0, 0.5f}, {20, 0}, {40, 40});
    view->adIcon = Engine::Ref<Engine::SceneObject>(ad->GetSceneObject());
    view->freeAdButton = Engine::Ref<Engine::SceneObject>(free->GetSceneObject());
    free->GetSceneObject().SetActive(false);
}

void BuildPackageTile(Engine::SceneObject& root) {
    auto view = BuildTile<AircraftPackageProductView>(root, true);
    Engine::SceneObject& face = *root.GetChildren().front();
    view->currencyButton = TagOnButton(view->buyButton);
    view->aircraftRaritySprites =
        Engine::Resources::Load<Source::Data::AircraftRaritySprites>("Tables/AircraftRaritySprites");
    // Lies over the picture's lower right corner: it takes 150 to 190 from the top, while the
    // picture ends at 192. It is made after the picture so that it is drawn above it.
    view->partsQuantityText = HangarLabel(face, "PartsQuantity", "", 30, FontFace::SansBold, UiLook::Primary, {1, 1},
                                          {-16, -150}, {90, 40}, Engine::Alignment::Right);
    // The rarity's edge over the whole card.
    auto border = UiFactory::CreateRect(root, "Border", TileSize);
    // A child of the root made after the card, so it is drawn over the card and everything on it.
    border->Stretch();
    view->borderImage = border->GetSceneObject().AddComponent<Engine::Image>();
    // The border covers the buy button as well; as a raycast target it would catch the presses
    // meant for the button.
    view->borderImage->SetRaycastTarget(false);
}

/// A segment: its heading over a grid of tiles that wraps to the width.
template <class Segment>
Engine::Ref<Segment> BuildSegment(Engine::SceneObject& list, const Group& group, const char* tileTemplate) {
    // Starts without a size: the width comes from the list that holds it, the height from the
    // fitter below.
    auto rect = UiFactory::CreateRect(list, std::string("Segment:") + Engine::EnumToString(group.group), {0, 0});
    rect->SetPivot({0.5f, 1}); // the scroller brings this point to the top
    Engine::SceneObject& object = rect->GetSceneObject();
    auto column = object.AddComponent<Engine::VerticalLayoutGroup>();
    // The column sets its children's width but leaves their height alone, so the heading keeps its
    // 56 and the grid the height its own fitter gives it.
    column->SetChildControlSize(true, false);
    column->SetChildForceExpand(true, false);
    column->SetSpacing(8);
    object.AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);

    auto heading = UiFactory::CreateRect(object, "Heading", {0, 56});
    auto title = HangarLabel(heading->GetSceneObject(), "Title", Translate(group.term), 36, FontFace::SansBold,
                             UiLook::TextDark, {0, 0.5f}, {8, 0}, {700, 48}, Engine::Alignment::Left);
    title->SetShrinkToFit(true);

    // One row high at first; the fitter then follows the number of rows. Three rows, for example,
    // need 3 * 400 + 2 * 20 = 1240.
    auto tiles = UiFactory::CreateRect(object, "Products", {0, TileSize.y});
    auto grid = tiles->GetSceneObject().AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize(TileSize);
    grid->SetSpacing({TileSpacing, TileSpacing});
    tiles->GetSceneObject().AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);

    auto segment = object.AddComponent<Segment>();
    segment->productGroup = group.group;
    // The segment gets the grid's object, not its own, as the home of its tiles; tiles put into
    // the segment itself would be laid out in the column with the heading.
    segment->productsLayoutGroup = Engine::Ref<Engine::SceneObject>(tiles->GetSceneObject());
    // The lookup happens once, here, so the tile has to be registered before the segment is built;
    // a name that is not found leaves the segment without a template.
    segment->productTemplate = Engine::TemplateLibrary::Find(tileTemplate);
    return segment;
}

/// A timer beside a segment's heading, right-aligned.
Engine::Ref<Engine::Label> HeadingTimer(const ShopSegment& segment, const std::string& name) {
    // Relies on BuildSegment making the heading before the grid, which makes it the segment's
    // first child.
    Engine::SceneObject& heading = *segment.GetSceneObject().GetChildren().front();
    auto label = HangarLabel(heading, name, "", 28, FontFace::SansBold, UiLook::Primary, {1, 0.5f}, {-8, 0}, {420, 40},
                             Engine::Alignment::Right);
    label->SetShrinkToFit(true);
    return label;
}

/// A full panel over the shop's scroll area: a purchase's outcome or the wait for it.
Engine::Ref<Engine::SceneObject> BuildStatusPanel(Engine::SceneObject& state, const std::string& name,
                                                  std::string_view term, Engine::Color color, bool closable) {
    // The returned object is the backdrop, so showing or hiding it takes the panel and its text
    // along.
    auto backdrop = UiFactory::CreateBackdrop(state, name);
    Engine::SceneObject& object = backdrop->GetSceneObject();
    // The closable panel is 120 higher to make room for the OK button under the text.
    auto panel = UiFactory::CreatePanel(object, "Panel", {720, closable ? 340.0f : 220.0f});
    Place(panel->GetRectTransform(), {0.5f, 0.5f}, {0, 0}, {720, closable ? 340.0f : 220.0f});
    auto text = HangarLabel(panel->GetSceneObject(), "Text", Translate(term), 44, FontFace::SansBold, color, {0.5f, 1},
                            {0, -56}, {640, 60});
    text->SetShrinkToFit(true);
    if (closable) {
        auto ok = HangarButton(panel->GetSceneObject(), "CloseButton", "OK", Engine::ButtonStyle::Primary, {0.5f, 0},
                               {0, 40}, {300, UiLook::ButtonHeight});
        // The handler holds a reference to the backdrop and tests it before use, in case the
        // object is gone. It only hides the panel, which can therefore be shown again.
        const Engine::Ref<Engine::SceneObject> self(object);
        ok->Clicked().Add([self] {
            if (self) {
                self->SetActive(false);
            }
        });
    }
    // Hidden until the shop has something to report. A panel that is not closable has no control
    // of its own to hide it, so whoever shows it must also hide it.
    object.SetActive(false);
    return Engine::Ref<Engine::SceneObject>(object);
}

} // namespace

// Needs RegisterShopTemplates to have run, because the segments look up their tile templates while
// they are built. The order of building is also the order of drawing: tabs, scroll area, then
// status panels on top.
Engine::Ref<Source::Ui::UiState> BuildShopState(Engine::SceneObject& parent) {
    auto object = BuildStateFrame(parent, "ShopState", "SHOP");
    auto state = object->AddComponent<IAPShopState>();
    const auto products = Engine::Resources::Load<Source::Purchasing::ProductDatabase>("ProductDatabase");
    // The same database goes to the state and to the segments that sell from it; the aircraft
    // parts and crates segments are not given it.
    state->productDatabase = products;
    const Engine::Vec2 top{0, 1};
    const Engine::Vec2 topRight{1, 1};

    auto close = UiFactory::CreateIconButton(*object, "CloseButton", Engine::UiIcon::Close);
    Place(Rect(*close), topRight, {-UiLook::SafeMargin, -36}, {88, 88});
    // No click handler is added here: the button is only handed to the state.
    state->closeButton = close;

    // The header's counters stand over the shop too: the main menu hands them to the shop for its flyers, so
    // that each currency shows once.

    // The tabs, scrolling sideways when they do not fit.
    auto tabs = UiFactory::CreateScrollView(*object, "Tabs", {0, 96}, false);
    // With the pivot at the top left and anchors along the top edge, the row spans the full width
    // and runs from 132 to 228 below the top.
    Rect(*tabs).SetPivot(top);
    Rect(*tabs).SetPlacement(top, topRight, {0, -132}, {0, 96});
    if (auto row = tabs->GetContent()->GetSceneObject().GetComponent<Engine::HorizontalLayoutGroup>()) {
        // The 8 above and below the 80 high tabs make up the row's height of 96.
        row->SetPadding({UiLook::SafeMargin, UiLook::SafeMargin, 8, 8});
        row->SetSpacing(12);
    }
    for (const Group& group : Groups) {
        auto tab = UiFactory::CreateButton(tabs->GetContent()->GetSceneObject(),
                                           std::string("Tab:") + Engine::EnumToString(group.group),
                                           Translate(group.term), Engine::ButtonStyle::Neutral, {TabWidth, 80});
        // One type size on every tab; each tab as wide as its words need.
        if (auto label = tab->GetSceneObject().GetComponentInChildren<Engine::Label>(true)) {
            // The size is set before the label is measured below, as the tab's width follows from
            // the text at this size.
            label->SetFontSize(TabTextSize);
            label->GetRectTransform().Stretch({TabPadding, 0}, {TabPadding, 0});
            // Adds the padding on both sides and 8 to spare. Words 100 wide give 100 + 32 + 8 =
            // 140; words 60 wide would give 100, so the tab stays at the minimum of 110.
            Rect(*tab).SetSizeDelta({std::max(TabWidth, label->GetPreferredSize().x + 2 * TabPadding + 8), 80});
        }
        auto navigation = tab->GetSceneObject().AddComponent<ShopNavigationalButton>();
        navigation->productGroup = group.group;
        // The handler keeps references to the shop and the tab's navigation component and tests
        // both, so a click does nothing once either is gone.
        const Engine::Ref<IAPShopState> shop(state);
        tab->Clicked().Add([shop, navigation] {
            if (shop && navigation) {
                shop->OnNavigate(*navigation);
            }
        });
    }

    auto scroll = UiFactory::CreateScrollView(*object, "ShopScroll", {0, 0}, true);
    Rect(*scroll).SetPivot(top);
    // Anchored to all four sides, then shortened by 236 and moved down by 236, so it starts 8
    // under the tabs and reaches the bottom. In a frame 1080 high it is 844 high. This holds only
    // with the pivot at the top, set just before.
    Rect(*scroll).SetPlacement({0, 0}, topRight, {0, -236}, {0, -236});
    Engine::SceneObject& list = scroll->GetContent()->GetSceneObject();
    if (auto column = list.GetComponent<Engine::VerticalLayoutGroup>()) {
        column->SetPadding({UiLook::SafeMargin, UiLook::SafeMargin, 8, 40});
        column->SetSpacing(28);
    }
    auto scroller = scroll->GetSceneObject().AddComponent<Source::Ui::Widgets::RectScroller>();
    scroller->scrollRect = scroll;
    scroller->scrollbar = Engine::RectTransform::Of(*scroll->GetSceneObject().GetChildren().front());
    scroller->scrollContent = scroll->GetContent();
    scroller->snapToTopOnEnable = true;
    state->rectScroller = scroller;

    const auto crate = [](const char* name) {
        return Engine::Resources::Load<Source::Crates::CrateConfiguration>(name);
    };
    for (const Group& group : Groups) {
        Engine::Ref<ShopSegment> segment;
        // Groups whose segment type needs more than the common setup have their own case; the
        // others share the default. The braces are needed, as C++ forbids jumping past the
        // initialised locals of an earlier case.
        switch (group.group) {
        case ProductGroup::StarterPack: {
            auto starter = BuildSegment<StarterPackShopSegment>(list, group, Names::StarterPack);
            starter->productDatabase = products;
            starter->countdownNumber = HeadingTimer(*starter, "CountdownNumber");
            segment = starter;
            break;
        }
        case ProductGroup::SeasonPass: {
            auto season = BuildSegment<SeasonPassShopSegment>(list, group, Names::SeasonPass);
            season->productDatabase = products;
            segment = season;
            break;
        }
        case ProductGroup::AircraftParts: {
            auto packages = BuildSegment<AircraftPackagesShopSegment>(list, group, Names::Package);
            // Ticking from the start is switched on for this segment alone; the other segments
            // keep their types' own setting.
            packages->ComponentTick().SetStartWithTickEnabled(true);
            packages->timerText = HeadingTimer(*packages, "TimerText");
            segment = packages;
            break;
        }
        case ProductGroup::Crates: {
            auto crates = BuildSegment<CrateShopSegment>(list, group, Names::Crate);
            // The crates on sale come from these three configurations rather than from the product
            // database.
            crates->crateConfigurations = {crate("Crates/CashCrate"), crate("Crates/EpicCrate"),
                                           crate("Crates/LegendaryCrate")};
            segment = crates;
            break;
        }
        case ProductGroup::Cash: {
            auto cash = BuildSegment<CashShopSegment>(list, group, Names::Cash);
            cash->productDatabase = products;
            segment = cash;
            break;
        }
        default: {
            // These groups share one segment type and differ only in the tile. Tokens match none
            // of the names tested and so get the plain store tile.
            const char* tile = group.group == ProductGroup::Bundle       ? Names::Bundle
                               : group.group == ProductGroup::Aircrafts  ? Names::Aircraft
                               : group.group == ProductGroup::Upgrades   ? Names::Upgrade
                               : group.group == ProductGroup::NoAdsOffer ? Names::NoAds
                                                                         : Names::Store;
            auto store = BuildSegment<IAPShopSegment>(list, group, tile);
            store->productDatabase = products;
            segment = store;
        }
        }
        // Every pass of the loop adds one segment, so position i here is the group of tab i.
        state->shopSegments.push_back(segment);
    }

    // Made after the tabs and the scroll area, so that the panels are drawn over them. Loading has
    // no OK button: the wait is not the player's to dismiss.
    state->loadingPanel = BuildStatusPanel(*object, "LoadingPanel", "LOADING", UiLook::TextDark, false);
    state->successfulPurchase =
        BuildStatusPanel(*object, "SuccessfulPurchase", "PURCHASE SUCCESSFUL", UiLook::Positive, true);
    state->failedPurchase = BuildStatusPanel(*object, "FailedPurchase", "PURCHASE FAILED", UiLook::Danger, true);
    return state;
}

// Has to run before BuildShopState. It only stores the builders: no tile is made until a template
// is built, and each build starts from an empty root.
void RegisterShopTemplates() {
    // As with Groups, the size has to match the entries: a missing one would leave a pair of null
    // name and null builder, which the loop would still register.
    const std::array<std::pair<const char*, void (*)(Engine::SceneObject&)>, 10> tiles{{
        {Names::StarterPack, BuildStarterPackTile},
        {Names::SeasonPass, BuildSeasonPassTile},
        {Names::Bundle, BuildBundleTile},
        {Names::Aircraft, BuildAircraftTile},
        {Names::Upgrade, BuildUpgradeTile},
        {Names::NoAds, BuildNoAdsTile},
        {Names::Store, BuildStoreTile},
        {Names::Cash, BuildCashTile},
        {Names::Crate, BuildCrateTile},
        {Names::Package, BuildPackageTile},
    }};
    for (const auto& [name, build] : tiles) {
        Engine::TemplateLibrary::Register(Engine::Template(name, build));
    }
}

} // namespace Content::Templates::Ui
