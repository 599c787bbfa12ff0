/*
 * Builds the two crate-shop modals under the given root. Each builder asks for a modal frame, puts
 * the screen's component on the panel's parent, then creates the widgets on the panel and stores
 * the ones that change or get pressed in the component's fields. No click is bound here: the
 * components receive the buttons and no handler is attached. Each component joins the manager's
 * modal list as the last step, once its references are filled, so the shop is listed ahead of the
 * suggestion.
 */
#include "Content/Templates/Ui/CrateShopScreens.h"

#include "Content/Templates/Ui/HangarWidgets.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Data/Resources.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Crates/CrateConfiguration.h"
#include "Source/Ui/Shop/CrateShopSuggestionPanel.h"
#include "Source/Ui/Shop/CrateShopUi.h"

#include <string>

namespace Content::Templates::Ui {

using Engine::Alignment;
using Engine::ButtonStyle;
using Engine::FontFace;
using Engine::UiFactory;
using Engine::UiLook;
using Source::Ui::Shop::CrateShopSuggestionPanel;
using Source::Ui::Shop::CrateShopUi;

namespace {

// Narrow enough for the portrait reference width.
constexpr Engine::Vec2 ShopSize{1000, 720};
constexpr Engine::Vec2 SuggestionSize{1000, 640};
constexpr Engine::Vec2 ButtonSize{400, UiLook::ButtonHeight};
constexpr float BarWidth = 560;

// Dereferences without a check, so the component's object must already have a RectTransform.
Engine::RectTransform& Rect(const Engine::Component& component) {
    return *Engine::RectTransform::Of(component.GetSceneObject());
}

Engine::Ref<Engine::Button> CloseCross(Engine::SceneObject& panel) {
    auto close = UiFactory::CreateIconButton(panel, "CloseButton", Engine::UiIcon::Close);
    Place(Rect(*close), {1, 1}, {-24, -24}, {88, 88});
    return close;
}

// A flat, shadowless box with fully rounded ends: the radius is half the height, so the 36-tall
// bar gets 18 and the 88-tall parts row gets 44.
Engine::Ref<Engine::Image> Well(Engine::SceneObject& parent, const std::string& name, Engine::Color color,
                                Engine::Vec2 anchor, Engine::Vec2 position, Engine::Vec2 size) {
    auto box = UiFactory::CreatePanel(parent, name, size);
    box->SetColor(color);
    box->SetShadow(std::nullopt);
    box->SetCornerRadius(size.y / 2);
    Place(box->GetRectTransform(), anchor, position, size);
    return box;
}

void BuildCrateShop(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "CrateShopUi", ShopSize);
    auto shop = panel->GetSceneObject().GetParent()->AddComponent<CrateShopUi>();
    Engine::SceneObject& object = panel->GetSceneObject();
    // Loaded before any widget, because the title and the picture below read the crate's name and
    // sprite from it.
    shop->crateConfig = Engine::Resources::Load<Source::Crates::CrateConfiguration>("Crates/CashCrate");
    shop->adsRequiredToGetCrate = 3;
    shop->inSufficientCashMessage = "NOT ENOUGH CASH";

    HangarLabel(object, "Title", Translate(shop->crateConfig->crateName), UiLook::HeadingSize, FontFace::SansBold,
                UiLook::TextDark, {0.5f, 1}, {0, -40}, {700, 70});
    shop->closeButton = CloseCross(object);
    HangarPicture(object, "CrateImage", shop->crateConfig->CrateSprite(), {0.5f, 1}, {0, -130}, {280, 240});

    // The bar's frame shows from the first ad on.
    auto frame = Well(object, "AdsProgress", UiLook::Well, {0.5f, 0}, {0, 220}, {BarWidth, 36});
    auto fill =
        Well(frame->GetSceneObject(), "AdsProgressFillerImage", UiLook::Primary, {0, 0.5f}, {0, 0}, {BarWidth, 36});
    // Progress is shown by filling the image from its left edge, not by resizing it, so the rect
    // can stay stretched over the whole frame. Stretch comes after Well because it replaces the
    // placement Well has just given.
    fill->SetFillMethod(Engine::FillMethod::Horizontal);
    fill->SetFillOrigin(Engine::FillOrigin::Left);
    fill->GetRectTransform().Stretch();
    shop->adsProgressFillerImage = fill;

    // Starts empty so that no warning shows before a purchase is tried; the wording sits in the
    // component's message field.
    shop->inSufficientCashText = HangarLabel(object, "InSufficientCashText", "", 40, FontFace::SansBold, UiLook::Danger,
                                             {0.5f, 0}, {0, 160}, {700, 52});

    // The price tag is the button's only face.
    shop->buyCrateButton = UiFactory::CreateButton(object, "BuyCrateButton", "", ButtonStyle::Positive, ButtonSize);
    // The two buttons sit 220 either side of the middle. At 400 wide they span -420 to -20 and 20
    // to 420, which leaves 40 between them and 80 to each edge of the 1000-wide panel.
    Place(Rect(*shop->buyCrateButton), {0.5f, 0}, {-220, 48}, ButtonSize);
    shop->currencyButton = BuildPriceTag(shop->buyCrateButton->GetSceneObject(), "CurrencyButton", 220);
    Place(Rect(*shop->currencyButton), {0.5f, 0.5f}, {0, 0}, {220, 60});

    shop->crateForAdButton =
        HangarButton(object, "CrateForAdButton", "WATCH AD", ButtonStyle::Primary, {0.5f, 0}, {220, 48}, ButtonSize);
    // The words start 76 in from the left to clear the icon added next, which is placed at 28 and
    // is 44 wide, so it ends by 72.
    Rect(*shop->crateForAdButton->GetSceneObject().GetComponentInChildren<Engine::Label>(true))
        .Stretch({76, 0}, {24, 0});
    HangarPicture(shop->crateForAdButton->GetSceneObject(), "AdIcon", "AdPlayIcon", {0, 0.5f}, {28, 0}, {44, 44});
    manager.modals.push_back(shop);
}

void BuildSuggestion(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    auto panel = BuildModalFrame(root, "CrateShopSuggestionPanel", SuggestionSize);
    auto suggestion = panel->GetSceneObject().GetParent()->AddComponent<CrateShopSuggestionPanel>();
    Engine::SceneObject& object = panel->GetSceneObject();
    HangarLabel(object, "Title", Translate("NEED MORE PARTS"), UiLook::HeadingSize, FontFace::SansBold,
                UiLook::TextDark, {0.5f, 1}, {0, -40}, {700, 70});
    suggestion->closeButton = CloseCross(object);
    HangarPicture(object, "CrateImage", "RewardCrate", {0.5f, 1}, {0, -130}, {200, 170});

    auto parts = Well(object, "Parts", UiLook::Well, {0.5f, 1}, {0, -330}, {520, 88});
    Engine::SceneObject& row = parts->GetSceneObject();
    auto gear = UiFactory::CreateIcon(row, "PartsIcon", Engine::UiIcon::Gear, 52);
    Place(Rect(*gear), {0, 0.5f}, {28, 0}, {52, 52});
    HangarLabel(row, "PartsName", Translate("PARTS"), 32, FontFace::SansBold, UiLook::TextMuted, {0, 0.5f}, {96, 0},
                {170, 50}, Alignment::Left);
    // The offsets from the row's right edge chain together: the required count takes 28 to 112,
    // the slash 112 to 136, and this count begins at 140. It aligns right and the required count
    // aligns left, so the digits stay close to the slash however many there are. Changing one
    // width means moving its neighbours.
    suggestion->attainedParts = HangarLabel(row, "AttainedParts", "", 44, FontFace::SansBold, UiLook::TextDark,
                                            {1, 0.5f}, {-140, 0}, {110, 60}, Alignment::Right);
    HangarLabel(row, "Of", "/", 44, FontFace::SansBold, UiLook::TextMuted, {1, 0.5f}, {-112, 0}, {24, 60});
    suggestion->requiredParts = HangarLabel(row, "RequiredParts", "", 44, FontFace::SansBold, UiLook::TextMuted,
                                            {1, 0.5f}, {-28, 0}, {84, 60}, Alignment::Left);

    HangarLabel(object, "Text", Translate("CRATE SHOP SUGGESTION TEXT"), UiLook::BodySize, FontFace::Sans,
                UiLook::TextDark, {0.5f, 0}, {0, 150}, {860, 60});
    suggestion->openCrateShopButton = HangarButton(object, "OpenCrateShopButton", "GO TO SHOP", ButtonStyle::Positive,
                                                   {0.5f, 0}, {0, 48}, ButtonSize);
    manager.modals.push_back(suggestion);
}

} // namespace

void BuildCrateShopModals(Engine::SceneObject& root, Source::Ui::MainMenu::MainMenuManager& manager) {
    BuildCrateShop(root, manager);
    BuildSuggestion(root, manager);
}

} // namespace Content::Templates::Ui
