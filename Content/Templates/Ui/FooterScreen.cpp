#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/UiFactory.h"
#include "Source/Ui/Crates/FreeCrateNotificationPresenter.h"

namespace Content::Templates::Ui {

using Engine::UiFactory;
using Engine::UiLook;
using Source::Ui::MainMenu::Footer;

namespace {

constexpr Engine::Vec2 ButtonSize{210, UiLook::ButtonHeight};

// Makes a labelled button whose click calls the given Footer method, so the five navigation
// buttons differ only in their arguments. The term goes through Translate; the name is the
// object's own and is not translated.
Engine::Ref<Engine::Button> NavigationButton(Engine::SceneObject& row, const std::string& name, std::string_view term,
                                             Engine::ButtonStyle style, Engine::Ref<Footer> footer,
                                             void (Footer::*handler)()) {
    auto button = UiFactory::CreateButton(row, name, Translate(term), style, ButtonSize);
    auto label = button->GetSceneObject().GetComponentInChildren<Engine::Label>(true);
    label->SetFontSize(32);
    label->GetRectTransform().Stretch({16, 0}, {16, 0});
    // The row does not force its children to expand, so this preferred size sets the button's
    // width, which the countdown's offset relies on.
    button->GetSceneObject().AddComponent<Engine::LayoutElement>()->SetPreferredSize(ButtonSize);
    button->Clicked().Add([footer, handler] {
        // A click that finds the reference empty does nothing.
        if (footer) {
            ((*footer).*handler)();
        }
    });
    return button;
}

} // namespace

Engine::Ref<Footer> BuildFooter(Engine::SceneObject& parent) {
    auto rect = UiFactory::CreateRect(parent, "Footer", {});
    rect->SetPivot({0.5f, 0});
    rect->SetPlacement({0, 0}, {1, 0}, {0, UiLook::SafeMargin}, {-2 * UiLook::SafeMargin, ButtonSize.y + 16});
    auto row = rect->GetSceneObject().AddComponent<Engine::HorizontalLayoutGroup>();
    row->SetSpacing(16);
    row->SetChildAlignment(Engine::Alignment::Center);
    row->SetChildForceExpand(false, false);
    auto footer = rect->GetSceneObject().AddComponent<Footer>();
    footer->ComponentTick().SetStartWithTickEnabled(true); // the season buttons follow the season every frame
    Engine::SceneObject& object = rect->GetSceneObject();

    auto map = NavigationButton(object, "MapSelectionButton", "MAP", Engine::ButtonStyle::Primary, footer,
                                &Footer::OnMapSelectionButtonClick);
    auto hangar = NavigationButton(object, "AircraftSelectionButton", "HANGAR", Engine::ButtonStyle::Primary, footer,
                                   &Footer::OnAircraftSelectionButtonClick);
    auto shop = NavigationButton(object, "ShopButton", "SHOP", Engine::ButtonStyle::Positive, footer,
                                 &Footer::OnShopButtonClick);
    // The free-crate badge: a red dot on the button's corner.
    auto badge = UiFactory::CreatePanel(shop->GetSceneObject(), "FreeCrateNotification", {34, 34});
    badge->SetColor(UiLook::Danger);
    badge->SetCornerRadius(17);
    badge->SetShadow(std::nullopt);
    Place(badge->GetRectTransform(), {1, 1}, {6, 6}, {34, 34});
    shop->GetSceneObject().AddComponent<Source::Ui::Crates::FreeCrateNotificationPresenter>()->notificationObject =
        Engine::Ref<Engine::SceneObject>(badge->GetSceneObject());
    auto tasks = NavigationButton(object, "DailyTaskButton", "TASKS", Engine::ButtonStyle::Warning, footer,
                                  &Footer::OnDailyTaskButtonClick);
    AddDailyTaskBadge(*tasks);
    auto season = NavigationButton(object, "SeasonPassButton", "SEASON", Engine::ButtonStyle::Warning, footer,
                                   &Footer::OnSeasonPassButtonClick);
    AddSeasonPassBadge(*season);
    auto options = UiFactory::CreateIconButton(object, "OptionButton", Engine::UiIcon::Gear);
    options->GetSceneObject().AddComponent<Engine::LayoutElement>()->SetPreferredSize({88, 88});
    options->Clicked().Add([footer] {
        if (footer) {
            footer->OnOptionButtonClick();
        }
    });

    // The time until the next season, over the season button while none runs; outside the button, so that its
    // resting look does not dim it, and on a pill, so that it reads over the dark sea as over the pale screens.
    // The row holds one of the map and hangar buttons, the shop, the tasks, the season and the options: the
    // season button's middle stands this far right of the row's.
    constexpr float RowWidth = 4 * ButtonSize.x + 88 + 4 * 16;
    constexpr float SeasonOffset = 3 * (ButtonSize.x + 16) + ButtonSize.x / 2 - RowWidth / 2;
    // In the strip between the route panel's bottom and the button, resting on the button's top edge.
    constexpr Engine::Vec2 PillSize{ButtonSize.x - 20, 46};
    auto pill = UiFactory::CreatePanel(object, "NextSeasonText", PillSize);
    pill->SetCornerRadius(PillSize.y / 2);
    pill->SetShadow(std::nullopt);
    pill->SetColor(UiLook::Panel);
    pill->SetRaycastTarget(false);
    pill->GetSceneObject().AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    Place(pill->GetRectTransform(), {0.5f, 1}, {SeasonOffset, 32}, PillSize);
    auto countdown = UiFactory::CreateLabel(pill->GetSceneObject(), "Label", "", 28, Engine::FontFace::SansBold,
                                            UiLook::TextDark, PillSize);
    countdown->SetAlignment(Engine::Alignment::Center);
    countdown->SetWrap(false);
    countdown->SetShrinkToFit(true);
    countdown->SetRaycastTarget(false);
    Place(*Engine::RectTransform::Of(countdown->GetSceneObject()), {0.5f, 0.5f}, {0, 0}, {PillSize.x - 24, 40});

    footer->toRouteSelectionButton = Engine::Ref<Engine::SceneObject>(map->GetSceneObject());
    footer->toAircraftSelectionButton = Engine::Ref<Engine::SceneObject>(hangar->GetSceneObject());
    footer->dailyTaskButton = tasks;
    footer->seasonPassButton = season;
    footer->nextSeasonText = countdown;
    footer->nextSeasonPanel = Engine::Ref<Engine::SceneObject>(pill->GetSceneObject());
    return footer;
}

} // namespace Content::Templates::Ui
