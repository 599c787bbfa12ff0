/*
 * Builds the starter offer popup, its three purchase status panels and the offer bubbles of the
 * map screen. The popup holds six offer tiles on one spot and hands them, its buttons and the
 * status panels to a StarterOfferPanel, which is then listed in the manager's modals. The status
 * panels hang on the manager's flight plan state, so that state has to exist before
 * BuildOfferModals runs. The bubbles share one spot as well and go to an OfferBubbleController.
 * Tiles, status panels and bubbles start inactive, so each stays out of sight until it is
 * activated.
 */
#include "Content/Templates/Ui/HangarWidgets.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/OrientedLayout.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Purchasing/Offers/StarterOfferData.h"
#include "Source/Purchasing/ProductDatabase.h"
#include "Source/Ui/Shop/OfferBubble.h"
#include "Source/Ui/Shop/OfferBubbleController.h"
#include "Source/Ui/Shop/PurchaseStatusPanel.h"
#include "Source/Ui/Shop/StarterOfferPanel.h"

#include <array>

namespace Content::Templates::Ui {

using Engine::FontFace;
using Engine::UiFactory;
using Engine::UiLook;
using Source::Purchasing::ProductGroup;
using namespace Source::Ui::Shop;

namespace {

constexpr Engine::Vec2 PopupSize{1000, 820};
constexpr Engine::Vec2 BubbleSize{250, 124};
constexpr float Margin = UiLook::PanelPadding;

// Dereferenced without a test, so the component must sit on an object that has a RectTransform.
Engine::RectTransform& Rect(const Engine::Component& component) {
    return *Engine::RectTransform::Of(component.GetSceneObject());
}

/// One offer of the popup: the asset and the shop's tile of its kind, hidden until chosen.
template <class Offer = Source::Purchasing::Offers::StarterOfferData>
Engine::Ref<Offer> BuildOffer(Engine::SceneObject& panel, const char* asset, const char* tileTemplate) {
    // The template is dereferenced on the next line, so the shop's tiles must be registered before
    // the popup is built.
    const Engine::Template* tile = Engine::TemplateLibrary::Find(tileTemplate);
    auto object = Engine::Instantiate(*tile, Engine::Ref<Engine::SceneObject>(panel));
    object->SetName(std::string("Offer:") + asset);
    // Every offer gets this same place, so two active at once would cover each other.
    Place(*Engine::RectTransform::Of(*object), {0.5f, 1}, {0, -130}, {300, 400});
    auto view = object->GetComponent<IAPProductView>();
    // The tile's button only shows the price here: the popup's own buy button closes it, then taps the tile.
    for (auto& graphic : view->buyButton->GetSceneObject().GetComponentsInChildren<Engine::Graphic>(true)) {
        graphic->SetRaycastTarget(false);
    }
    auto offer = object->AddComponent<Offer>();
    // The asset name is a path below "Offers/": "NoAds" loads "Offers/NoAds". The load asks for
    // the base OfferData type, whichever Offer component receives it.
    offer->offerData = Engine::Resources::Load<Source::Purchasing::Offers::OfferData>(std::string("Offers/") + asset);
    offer->productView = view;
    object->SetActive(false);
    return offer;
}

/// A purchase's wait or outcome over the map screen, where the popup's buy button leaves the player.
Engine::Ref<Engine::SceneObject> BuildStatusPanel(Engine::SceneObject& parent, const std::string& name,
                                                  std::string_view term, Engine::Color color, bool closable) {
    // The closable panel is 120 taller to make room for its OK button; the text takes 56 to 116
    // below the top in both.
    const Engine::Vec2 size{720, closable ? 340.0f : 220.0f};
    auto panel = BuildModalFrame(parent, name, size);
    auto text = HangarLabel(panel->GetSceneObject(), "Text", Translate(term), 44, FontFace::SansBold, color, {0.5f, 1},
                            {0, -56}, {640, 60});
    text->SetShrinkToFit(true);
    // BuildModalFrame returns the inner panel. Its parent is the whole modal, and that is what
    // gets hidden, shown and returned; switching off only the panel would leave the rest of the
    // frame standing.
    Engine::SceneObject& object = *panel->GetSceneObject().GetParent();
    if (closable) {
        auto ok = HangarButton(panel->GetSceneObject(), "CloseButton", "OK", Engine::ButtonStyle::Primary, {0.5f, 0},
                               {0, 40}, {300, UiLook::ButtonHeight});
        const Engine::Ref<Engine::SceneObject> self(object);
        ok->Clicked().Add([self] {
            if (self) {
                self->SetActive(false);
            }
        });
        // Only a closable panel gets this component and a button. The loading panel has neither,
        // so the player can't dismiss it and the purchase flow has to take it down.
        object.AddComponent<PurchaseStatusPanel>()->closeButton = ok;
    }
    object.SetActive(false);
    return Engine::Ref<Engine::SceneObject>(object);
}

// Fills the popup from the top down: title, tiles, close and buy buttons. The status panels are
// made last, under a different parent, because they must stay visible once the popup has closed.
void BuildStarterOfferPanel(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "StarterOfferPanel", PopupSize);
    // The component goes on the outer object of the frame, while the title, tiles and buttons
    // become children of the inner panel.
    auto popup = panel->GetSceneObject().GetParent()->AddComponent<StarterOfferPanel>();
    Engine::SceneObject& object = panel->GetSceneObject();
    HangarLabel(object, "Title", Translate("SPECIAL OFFER"), UiLook::HeadingSize, FontFace::SansBold, UiLook::TextDark,
                {0.5f, 1}, {0, -36}, {760, 70});
    popup->database = Engine::Resources::Load<Source::Purchasing::ProductDatabase>("ProductDatabase");

    // Built apart from the other five because its offer type has two more fields, which are filled
    // from the tile's view.
    auto aircraft =
        BuildOffer<Source::Purchasing::Offers::AircraftStarterOffer>(object, "Aircraft", "ShopAircraftTile");
    // The cast is null when the tile carries another kind of view; the bonus and capacity fields
    // are then left as they were.
    if (auto tile = aircraft->productView.Cast<AircraftIAPProductView>()) {
        aircraft->cashBonus = tile->cashBonusStat;
        aircraft->fuelCapacity = tile->fuelCapacityStat;
    }
    // A braced list is evaluated from left to right, so the tiles become children of the panel in
    // the order listed, after the aircraft made above.
    popup->offersSceneObjects = {
        aircraft,
        BuildOffer(object, "DoubleCash", "ShopUpgradeTile"),
        BuildOffer(object, "InstantRepair", "ShopUpgradeTile"),
        BuildOffer(object, "NoAds", "ShopNoAdsTile"),
        BuildOffer(object, "MegaBundle", "ShopBundleTile"),
        BuildOffer(object, "GoldPass", "ShopSeasonPassTile"),
    };

    popup->closePanelButton = UiFactory::CreateIconButton(object, "ClosePanelButton", Engine::UiIcon::Close);
    Place(Rect(*popup->closePanelButton), {1, 1}, {-24, -24}, {88, 88});
    // Both listeners below capture this reference and test it at each click.
    const Engine::Ref<StarterOfferPanel> self(popup);
    popup->closePanelButton->Clicked().Add([self] {
        if (self) {
            self->ClosePanel();
        }
    });
    // The popup keeps no field for this button; the listener below is its only link to it.
    auto buy = HangarButton(object, "OfferBuyButton", "BUY", Engine::ButtonStyle::Positive, {0.5f, 0}, {0, Margin},
                            {360, UiLook::ButtonHeight});
    buy->Clicked().Add([self] {
        if (self) {
            self->OnBuyButtonClick();
        }
    });

    // Over the map screen, which the popup closes onto.
    Engine::SceneObject& map = manager.flightPlanSelectorState->GetSceneObject();
    // The one status panel built as not closable: it stands for a purchase still running.
    popup->purchaseLoadingPanel = BuildStatusPanel(map, "StarterOfferLoading", "LOADING", UiLook::TextDark, false);
    popup->purchaseSuccessfulPanel =
        BuildStatusPanel(map, "StarterOfferSuccess", "PURCHASE SUCCESSFUL", UiLook::Positive, true);
    popup->purchaseFailedPanel = BuildStatusPanel(map, "StarterOfferFailed", "PURCHASE FAILED", UiLook::Danger, true);
    // Only the popup is listed as a modal; the three status panels are reached through its fields.
    manager.modals.push_back(popup);
}

/// One bubble: a button with the offer's name, and its countdown under it when it has one.
template <class Bubble>
Engine::Ref<Bubble> BuildBubble(Engine::SceneObject& parent, const std::string& name, std::string_view term,
                                ProductGroup group, Engine::ButtonStyle style, bool timed) {
    // The button's own text stays empty. The title is a separate label, so that it can move up
    // when a countdown needs the lower half.
    auto button = UiFactory::CreateButton(parent, name, "", style, BubbleSize);
    // No offset, and the same size as the container, so all bubbles lie on top of each other and
    // one at a time is meant to show.
    Place(Rect(*button), {1, 0}, {0, 0}, BubbleSize);
    Engine::SceneObject& object = button->GetSceneObject();
    auto bubble = object.AddComponent<Bubble>();
    bubble->group = group;
    // With a countdown the title moves up by 22 and covers 0 to 44 above the middle; the timer
    // covers 6 to 46 below it. Both stay inside the half height of 62.
    auto title = HangarLabel(object, "Title", Translate(term), 30, FontFace::SansBold, UiLook::TextLight, {0.5f, 0.5f},
                             {0, timed ? 22.0f : 0.0f}, {BubbleSize.x - 32, 44});
    title->SetShrinkToFit(true);
    // A plain if, compiled for every Bubble type, so the untimed types need a timerText member
    // too, though it is never set for them. Ticking is switched on here only for the timed ones,
    // whose text changes as time runs.
    if (timed) {
        bubble->timerText = HangarLabel(object, "TimerText", "", 28, FontFace::SansBold, UiLook::TextLight,
                                        {0.5f, 0.5f}, {0, -26}, {BubbleSize.x - 32, 40});
        bubble->timerText->SetShrinkToFit(true);
        bubble->ComponentTick().SetStartWithTickEnabled(true);
    }
    const Engine::Ref<Bubble> self(bubble);
    button->Clicked().Add([self] {
        if (self) {
            self->OnClickButton();
        }
    });
    object.SetActive(false);
    return bubble;
}

} // namespace

void BuildOfferModals(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    BuildStarterOfferPanel(root, manager);
}

void BuildOfferBubbles(Engine::SceneObject& mapState) {
    // Never over a button nor over the map's cities: upright above the free-cash button; in landscape, where the
    // map between the panels is full of cities, in the corner left of the footer's row, below the
    // state's own area (which ends above the footer).
    auto area = UiFactory::CreateRect(mapState, "OfferBubbles", BubbleSize);
    Engine::SceneObject& object = area->GetSceneObject();
    const Engine::Vec2 corner{1, 0};
    const Engine::Vec2 footerCorner{0, 0};
    // Landscape comes first, upright second. In landscape the top left corner hangs 8 below the
    // state's bottom edge, so the bubble lies outside the state's area. Upright it sits in the
    // bottom right corner and covers 490 to 614 above the bottom edge.
    object.AddComponent<Engine::OrientedLayout>()->Place(
        *area, {footerCorner, footerCorner, {0, 1}, {UiLook::SafeMargin, -8}, BubbleSize},
        {corner, corner, corner, {-UiLook::SafeMargin, 490}, BubbleSize});
    auto controller = object.AddComponent<OfferBubbleController>();
    using Engine::ButtonStyle;
    // Each bubble's group ties it to the products it advertises. Only the last two are built with
    // a countdown.
    controller->availableBubbles = {
        BuildBubble<BundleOfferBubble>(object, "BundleOfferBubble", "Shop/MegaBundle", ProductGroup::Bundle,
                                       ButtonStyle::Primary, false),
        BuildBubble<DoubleCashOfferBubble>(object, "DoubleCashOfferBubble", "DOUBLE CASH", ProductGroup::Upgrades,
                                           ButtonStyle::Warning, false),
        BuildBubble<NoAdsOfferBubble>(object, "NoAdsOfferBubble", "NO ADS", ProductGroup::NoAdsOffer,
                                      ButtonStyle::Danger, false),
        BuildBubble<SeasonPassOfferBubble>(object, "SeasonPassOfferBubble", "Shop/GoldPass", ProductGroup::SeasonPass,
                                           ButtonStyle::Warning, true),
        BuildBubble<StarterPackOfferBubble>(object, "StarterPackOfferBubble", "STARTER PACK", ProductGroup::StarterPack,
                                            ButtonStyle::Positive, true),
    };
}

} // namespace Content::Templates::Ui
