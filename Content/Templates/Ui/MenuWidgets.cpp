/*
 * Assembles the menu's small pieces as scene objects and hands back the component that drives
 * them. A builder creates a rect or a pill, adds its component, then stores the labels and images
 * it makes in that component's fields, so the component can update them later without searching
 * the scene. PillContent is the shared core of the currency counter, the price tag and the star
 * total. Live values are not set here: numbers start as "0" and the flight star's labels empty.
 * BuildStateFrame makes the stretched frame to which the header's BuildTitledState adds its state
 * component.
 */
#include "Content/Templates/Ui/MenuWidgets.h"

#include "Engine/Data/Resources.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/UiFactory.h"
#include "Engine/Ui/UiIcons.h"
#include "Source/Data/CurrencySprites.h"

namespace Content::Templates::Ui {

using Engine::UiFactory;
using Engine::UiLook;
using Engine::Vec2;

// The lookup happens at the moment of the call and gives a plain string, which keeps no link to
// its term or to the language it came from.
std::string Translate(std::string_view term) {
    return Engine::TranslationService::Instance().GetTranslation(term);
}

// With both anchors on one point, `size` is the real size and does not grow with the parent. The
// pivot is the same point, so offsets run from matching edges: anchor {1, 1} with position {-24,
// -24} puts the top right corner 24 left of and 24 below the parent's.
void Place(Engine::RectTransform& rect, Vec2 anchor, Vec2 position, Vec2 size) {
    rect.SetPivot(anchor);
    rect.SetPlacement(anchor, anchor, position, size);
}

Engine::Ref<Engine::RectTransform> BuildPill(Engine::SceneObject& parent, const std::string& name, float width) {
    auto pill = UiFactory::CreatePanel(parent, name, {width, 76});
    // Half the height of 76, so both ends are full half circles; change the two numbers together.
    pill->SetCornerRadius(38);
    pill->SetShadow(std::nullopt);
    pill->SetColor(UiLook::Panel);
    return Engine::RectTransform::Of(pill->GetSceneObject());
}

namespace {

/// The icon at the pill's left end and the number right of it.
Engine::Ref<Engine::Label> PillContent(Engine::SceneObject& pill, float width, Engine::Ref<Engine::Image>& icon,
                                       const std::string& iconName, const std::string& labelName) {
    // The coin is a starting sprite that callers may replace. `icon` is an output: it is usually a
    // field of the caller's component, and it must be filled before the caller touches the sprite.
    icon = UiFactory::CreateIcon(pill, iconName, Engine::UiIcon::Coin, 60);
    Place(*Engine::RectTransform::Of(icon->GetSceneObject()), {0, 0.5f}, {10, 0}, {60, 60});
    auto label = UiFactory::CreateLabel(pill, labelName, "0", 38, Engine::FontFace::SansBold, UiLook::TextDark);
    label->SetAlignment(Engine::Alignment::Left);
    label->SetWrap(false);
    // The icon covers 10 to 70, so the text starts at 82 after a gap of 12. Taking 100 off the
    // width leaves 18 free at the right end: in a pill of 230 the label is 130 wide and ends at
    // 212.
    Place(*Engine::RectTransform::Of(label->GetSceneObject()), {0, 0.5f}, {82, 0}, {width - 100, 60});
    return label;
}

} // namespace

Engine::Ref<Source::Ui::ResourceUpdater> BuildResourceCounter(Engine::SceneObject& parent, const std::string& name,
                                                              Source::Tools::CurrencyType currency, float width) {
    auto pill = BuildPill(parent, name, width);
    auto counter = pill->GetSceneObject().AddComponent<Source::Ui::ResourceUpdater>();
    counter->currencySprites = Engine::Resources::Load<Source::Data::CurrencySprites>("Tables/CurrencySprites");
    counter->currencyType = currency;
    // This call fills currencyIcon by reference as well as returning the label, so the sprite can
    // be set only after it.
    counter->amountText =
        PillContent(pill->GetSceneObject(), width, counter->currencyIcon, "CurrencyIcon", "AmountText");
    // Tokens have their own icon; any other currency falls back to the coin.
    counter->currencyIcon->SetSprite(Engine::UiIcons::Get(
        currency == Source::Tools::CurrencyType::Tokens ? Engine::UiIcon::Token : Engine::UiIcon::Coin));
    return counter;
}

Engine::Ref<Source::Ui::CurrencyButton> BuildPriceTag(Engine::SceneObject& parent, const std::string& name,
                                                      float width) {
    // A bare rect instead of a pill, since the tag lies on a button that already has a background.
    // Its icon stays the coin until the component or a caller changes it.
    auto rect = UiFactory::CreateRect(parent, name, {width, 60});
    auto tag = rect->GetSceneObject().AddComponent<Source::Ui::CurrencyButton>();
    tag->currencySprites = Engine::Resources::Load<Source::Data::CurrencySprites>("Tables/CurrencySprites");
    tag->currencyText = PillContent(rect->GetSceneObject(), width, tag->currencyImage, "CurrencyImage", "CurrencyText");
    return tag;
}

Engine::Ref<Source::Ui::Stars::TotalStarsRating> BuildTotalStarsRating(Engine::SceneObject& parent,
                                                                       const std::string& name) {
    const float width = 170;
    auto pill = BuildPill(parent, name, width);
    auto rating = pill->GetSceneObject().AddComponent<Source::Ui::Stars::TotalStarsRating>();
    // The component is given just the number; the star picture is fixed once its sprite is set
    // below, so a local ref is enough.
    Engine::Ref<Engine::Image> star;
    rating->numStarsLabel = PillContent(pill->GetSceneObject(), width, star, "StarIcon", "NumStarsLabel");
    star->SetSprite(Engine::UiIcons::Get(Engine::UiIcon::Star));
    return rating;
}

Engine::Ref<Source::Ui::Stars::FlightStar> BuildFlightStar(Engine::SceneObject& parent, const std::string& name,
                                                           float size) {
    auto rect = UiFactory::CreateRect(parent, name, {size, size});
    auto star = rect->GetSceneObject().AddComponent<Source::Ui::Stars::FlightStar>();
    // One row per look, with pointers to the component's two fields that are to receive the image
    // and the label made for it. The pointers are used only inside this call, while `star` holds
    // the component.
    struct Look {
        const char* name;
        Engine::UiIcon icon;
        Engine::Color tint;
        Engine::Ref<Engine::Image>* image;
        Engine::Ref<Engine::Label>* label;
    };
    // The dull and the shiny star share one sprite and differ by tint alone. The three images lie
    // on top of one another and none is hidden here, so choosing the visible one is left to the
    // component.
    const Look looks[] = {
        {"EmptyStar", Engine::UiIcon::StarEmpty, Engine::Color::White(), &star->emptyStar, &star->emptyLabel},
        {"DullStar", Engine::UiIcon::Star, {0.78f, 0.72f, 0.6f, 1}, &star->dullStar, &star->dullLabel},
        {"ShinyStar", Engine::UiIcon::Star, Engine::Color::White(), &star->shinyStar, &star->shinyLabel},
    };
    for (const auto& look : looks) {
        auto image = UiFactory::CreateIcon(rect->GetSceneObject(), look.name, look.icon, size, look.tint);
        auto label = UiFactory::CreateLabel(image->GetSceneObject(), "Label", "", size * 0.34f,
                                            Engine::FontFace::SansBold, UiLook::TextDark, {size * 1.6f, 0});
        label->SetAlignment(Engine::Alignment::Top);
        label->SetWrap(false);
        Place(*Engine::RectTransform::Of(label->GetSceneObject()), {0.5f, 0}, {0, -8}, {size * 1.6f, size * 0.45f});
        // Place has just made the label's bottom edge its pivot. Moving the pivot to the top edge
        // makes the label hang below the star, starting 8 under it; otherwise it would rise from
        // there over the star itself.
        Engine::RectTransform::Of(label->GetSceneObject())->SetPivot({0.5f, 1});
        *look.image = image;
        *look.label = label;
    }
    return star;
}

Engine::Ref<Source::Ui::Stars::StarsFiller> BuildStarsFiller(Engine::SceneObject& parent, const std::string& name,
                                                             float size) {
    const int count = Source::Ui::Stars::StarsFiller::MaxStars;
    // The gaps of 8 lie between stars, so there is one fewer than there are stars: three stars of
    // 44 need 132 + 16 = 148.
    auto rect = UiFactory::CreateRect(parent, name, {size * static_cast<float>(count) + 8.0f * (count - 1), size});
    auto filler = rect->GetSceneObject().AddComponent<Source::Ui::Stars::StarsFiller>();
    for (int i = 0; i < count; ++i) {
        // At size 44 the step is 52, so the stars start at 0, 52 and 104, and the last ends at
        // 148, the row's full width.
        Vec2 at{(size + 8) * static_cast<float>(i), 0};
        auto empty = UiFactory::CreateIcon(rect->GetSceneObject(), "EmptyStar" + std::to_string(i + 1),
                                           Engine::UiIcon::StarEmpty, size);
        Place(*Engine::RectTransform::Of(empty->GetSceneObject()), {0, 0.5f}, at, {size, size});
        auto filled = UiFactory::CreateIcon(rect->GetSceneObject(), "FilledStar" + std::to_string(i + 1),
                                            Engine::UiIcon::Star, size);
        Place(*Engine::RectTransform::Of(filled->GetSceneObject()), {0, 0.5f}, at, {size, size});
        // Filled stars are stored from left to right, so the index is the star's place in the row.
        // The empty ones are not stored: they stay put underneath and show wherever a filled one
        // is hidden.
        filler->filledStars.push_back(filled);
    }
    return filler;
}

Engine::Ref<Engine::SceneObject> BuildStateFrame(Engine::SceneObject& parent, const std::string& name,
                                                 std::string_view titleTerm) {
    auto rect = UiFactory::CreateRect(parent, name, {});
    // Keeps 156 free at the bottom for the footer and 232 at the top for the header, whatever the
    // height of the parent.
    rect->Stretch({0, FooterHeight}, {0, HeaderHeight});
    rect->GetSceneObject().AddComponent<Engine::Canvas>();
    auto title = UiFactory::CreateLabel(rect->GetSceneObject(), "Title", Translate(titleTerm), UiLook::HeadingSize,
                                        Engine::FontFace::SansBold, UiLook::TextDark, {1000, 0});
    title->SetAlignment(Engine::Alignment::Center);
    title->SetWrap(false);
    Place(*Engine::RectTransform::Of(title->GetSceneObject()), {0.5f, 1}, {0, -40}, {1000, 80});
    // Returns the object, not its rect, so that BuildTitledState can add the state component to
    // the very object that carries the canvas.
    return Engine::Ref<Engine::SceneObject>(rect->GetSceneObject());
}

} // namespace Content::Templates::Ui
